/*
 * Connects the game's scores and leaderboard screen to the platform's game services, with sign-in
 * as the hinge between them. A score reported while signed out waits in keptScores_ and is
 * submitted when SignInCallback hears of success. ShowLeaderboard, when signed out, passes itself
 * as the sign-in callback and so resumes afterwards. One callback slot serves sign-in, and a new
 * attempt replaces what it holds.
 */
#include "services/AndroidLeaderboard.h"

#include <algorithm>

#include "engine/GameServicesClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "services/BoolText.h"
#include "services/TarnSDK.h"

namespace {

constexpr const char* kSignInSilence = "GPSignInSilence";

}  // namespace

eg::GameServicesClient* AndroidLeaderboard::Client() const {
  return scene_.GetSystem<eg::GameServicesClient>();
}

bool AndroidLeaderboard::IsSignIn() {
  eg::GameServicesClient* client = Client();
  return client && client->IsAuthenticated();
}

void AndroidLeaderboard::Init(Callback callback) {
  silence = scene_.settings().GetInt(kSignInSilence, 1) == 1;
  eg::GameServicesClient* client = Client();
  if (!client) {
    eg::Log("AndroidLeaderboard: no game-services client; no leaderboard this run");
    return;
  }
  client->Initialize({.debugLog = true});
  client->Activate();
  inited = true;
  if (IsSignIn()) {
    if (callback) callback();
  } else {
    SignIn(std::move(callback), true);
  }
}

void AndroidLeaderboard::SignIn(Callback callback, bool silenceMode) {
  eg::GameServicesClient* client = Client();
  // The callback is not run on this return, even when the player is already signed in; Init and
  // ShowLeaderboard therefore test IsSignIn before coming here.
  if (!client || client->IsAuthenticated()) return;
  silence = silenceMode;
  signInSuccessCallback = std::move(callback);
  eg::Log("Start SignIn " + TrueFalse(silence));
  client->Authenticate(silence, WhileAlive([this](bool success) { SignInCallback(success); }));
}

void AndroidLeaderboard::SignInCallback(bool success) {
  if (!success) {
    // Nothing else: asking again is the player's next press, never a loop of ours.
    eg::Log("AndroidLeaderboard: sign-in failed");
    signInSuccessCallback = nullptr;
    return;
  }
  eg::Log("AndroidLeaderboard: signed in");
  if (onSignedIn) onSignedIn();
  // Taken out of the member before submitting, so the loop walks its own map and a later sign-in
  // does not send the same scores again.
  auto kept = std::exchange(keptScores_, {});
  for (const auto& [id, score] : kept) Submit(id, score, nullptr);
  // The slot is emptied before the call, because the callback may itself start a sign-in and store
  // a new one there.
  Callback callback = std::exchange(signInSuccessCallback, nullptr);
  // A client that says yes but is still signed out would send the screen back to sign-in.
  if (callback && IsSignIn()) callback();
}

void AndroidLeaderboard::ReportScore(const std::string& leaderboardID, int64_t score,
                                     Callback callback) {
  eg::Log("AndroidLeaderboard: ReportScore " + leaderboardID + " " + std::to_string(score));
  // Remembered even when signed out, so ShowLeaderboard opens on the board last reported to.
  lastLeaderboardId = leaderboardID;
  if (IsSignIn()) {
    Submit(leaderboardID, score, std::move(callback));
    return;
  }
  // One score is kept per board, the highest: after 500, a 300 leaves 500 and an 800 replaces it.
  // The callback is not kept with it, so the caller hears nothing when the score is submitted
  // later.
  auto [it, added] = keptScores_.try_emplace(leaderboardID, score);
  if (!added) it->second = std::max(it->second, score);
  eg::Log("AndroidLeaderboard: not signed in; the score is kept until sign-in");
}

void AndroidLeaderboard::Submit(const std::string& leaderboardID, int64_t score,
                                Callback callback) {
  // Captures copies and not `this`, so the answer can arrive after this call has returned. The
  // callback runs on success alone; a failure is just logged.
  Client()->ReportScore(leaderboardID, score, [leaderboardID, score, callback](bool success) {
    eg::Log("AndroidLeaderboard: score " + std::to_string(score) + " to " + leaderboardID +
            (success ? " reported" : " not reported"));
    if (success && callback) callback();
  });
}

void AndroidLeaderboard::ShowLeaderboard() {
  eg::GameServicesClient* client = Client();
  if (!client) return;
  // Before any report this launch, the board opens on the one the game reports to.
  client->SetDefaultLeaderboardForUI(lastLeaderboardId.empty()
                                         ? TarnSDK::GamePlatform::GetLeaderboardId("HighScore")
                                         : lastLeaderboardId);
  // Stored before the sign-in test, so the choice lasts into the next launch whatever the player
  // answers.
  scene_.settings().SetInt(kSignInSilence, 0);
  silence = false;
  if (IsSignIn()) {
    eg::Log("AndroidLeaderboard: showing the leaderboard");
    client->ShowLeaderboardUI();
    return;
  }
  // On success ShowLeaderboard runs a second time and takes the signed-in branch. SignInCallback
  // calls it only if the client then reports signed in, which keeps the two from calling each
  // other in circles.
  SignIn(WhileAlive([this] { ShowLeaderboard(); }), false);
}
