/*
 * Passes each service call on to the leaderboard backend, the advertising and analytics instances
 * or the link opener. Init has to run before the leaderboard calls do anything, as it makes the
 * backend. Callbacks given to that backend hold a Ref to this component and test it first, so an
 * answer that arrives after the component is gone does nothing.
 */
#include "services/TarnSDKV1.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AndroidLeaderboard.h"
#include "services/LinkOpener.h"

namespace {

// The stored best score, under the key the game keeps it.
constexpr const char* kStoredHighScore = "HighScore";

}  // namespace

void TarnSDKV1::TarnLeaderboard::Init(Callback) {
  eg::Log("TarnLeaderboard Init");
}

void TarnSDKV1::Init() {
  scene().time.targetFrameRate = 60;
  // Kept in a variable of the concrete type because onSignedIn is not part of the TarnLeaderboard
  // interface that the member points to.
  auto board = std::make_unique<AndroidLeaderboard>(scene());
  // A best made before the player signed in (in this run or an earlier one) joins the board.
  board->onSignedIn = [self = eg::Ref<TarnSDKV1>(this)] {
    if (!self || !self->leaderboard) return;
    const int best = self->scene().settings().GetInt(kStoredHighScore);
    if (best > 0)
      self->leaderboard->ReportScore(TarnSDK::GamePlatform::GetLeaderboardId("HighScore"), best,
                                     nullptr);
  };
  // Stored before Init runs: the sign-in handler reads the member, and a sign-in answered inside
  // Init would otherwise find it null and report no score.
  leaderboard = std::move(board);
  leaderboard->Init(nullptr);
  eg::Log("TarnSDKV1:Init");
}

void TarnSDKV1::ReportScore(const std::string& leaderboardId, int64_t score) {
  // Signed out or not, the backend takes it: it keeps the score until a sign-in succeeds.
  if (leaderboard && leaderboard->IsInited())
    leaderboard->ReportScore(leaderboardId, score, nullptr);
}

// Each pass looks at the backend's state afresh instead of assuming what the last step achieved.
// For a player who is signed out, an initialised backend gets SignIn(again); once that succeeds,
// the second pass finds IsSignIn true and opens the board.
void TarnSDKV1::ShowLeaderboard() {
  if (!leaderboard) return;
  auto again = [self = eg::Ref<TarnSDKV1>(this)] {
    if (self) self->ShowLeaderboard();
  };
  if (!leaderboard->IsInited())
    leaderboard->Init(again);
  else if (!leaderboard->IsSignIn())
    leaderboard->SignIn(again, false);
  else
    leaderboard->ShowLeaderboard();
}

void TarnSDKV1::OnGameStart() {
  if (AnalyticsManager::instance) AnalyticsManager::instance->gameStart();
}

void TarnSDKV1::OnGameOver(const std::string&) {
  if (AnalyticsManager::instance) AnalyticsManager::instance->gameOver();
}

// The level number is part of the event name, so level 3 sends "level_start_3" and each level is a
// separate event.
void TarnSDKV1::TrackEvent(const std::string& name) {
  if (AnalyticsManager::instance) AnalyticsManager::instance->sendTrackEvent(name);
}

void TarnSDKV1::TrackLevelStart(int n) {
  TrackEvent("level_start_" + std::to_string(n));
}

void TarnSDKV1::TrackLevelCompleted(int n) {
  TrackEvent("level_completed_" + std::to_string(n));
}

void TarnSDKV1::TrackLevelFailed(int n) {
  TrackEvent("level_failed_" + std::to_string(n));
}

void TarnSDKV1::ShowFullScreen() {
  if (AdsManager::instance) AdsManager::instance->showInterstitial();
}

void TarnSDKV1::ShowBanner(bool visible) {
  if (AdsManager::instance) AdsManager::instance->showBanner(visible);
}

// The callback is moved only in the branch that hands it over, so it is still intact for the
// immediate false; an empty one is skipped because calling it would throw.
void TarnSDKV1::ShowVideoReward(std::function<void(bool)> callback) {
  if (AdsManager::instance)
    AdsManager::instance->showVideoReward(std::move(callback));
  else if (callback)
    callback(false);
}

bool TarnSDKV1::IsVideoRewardReady() {
  return AdsManager::instance && AdsManager::instance->isVideoRewardReady();
}

void TarnSDKV1::Rate() {
  if (packageId.empty()) {
    eg::Log("TarnSDKV1: Rate: no package identifier is set; no store page to open");
    return;
  }
  LinkOpener::Open(scene(), "market://details?id=" + packageId);
}

// Share and Like open the same page; `operation` only tells them apart in the log line.
void TarnSDKV1::OpenSocialPage(const char* operation) {
  if (socialPage.empty()) {
    eg::Log(std::string("TarnSDKV1: ") + operation + ": no social page is set");
    return;
  }
  LinkOpener::Open(scene(), socialPage);
}

void TarnSDKV1::Share() {
  OpenSocialPage("Share");
}

void TarnSDKV1::Like() {
  OpenSocialPage("Like");
}
