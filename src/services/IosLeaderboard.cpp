/*
 * Forwards leaderboard calls to the scene's platform leaderboard system, which is looked up anew
 * for each call and may be absent. Sign-in state is not stored here but read from the platform's
 * local user. Sign-in and score results arrive through handlers passed to the platform, and the
 * caller's callback runs only on success.
 */
#include "services/IosLeaderboard.h"

#include "engine/Log.h"
#include "engine/PlatformLeaderboard.h"
#include "engine/Scene.h"
#include "services/BoolText.h"

eg::PlatformLeaderboard* IosLeaderboard::Platform() const {
  return scene_.GetSystem<eg::PlatformLeaderboard>();
}

void IosLeaderboard::Init(Callback callback) {
  inited = true;
  eg::Log("IosLeaderboard:Init");
  // Without a callback no sign-in is started; the backend still counts as initialised.
  if (!callback) return;
  if (IsSignIn())
    callback();
  else
    SignIn(std::move(callback), true);
}

bool IosLeaderboard::IsSignIn() {
  eg::PlatformLeaderboard* platform = Platform();
  const bool signedIn = platform && platform->localUser().authenticated;
  eg::Log("SignIn : " + TrueFalse(signedIn));
  return signedIn;
}

void IosLeaderboard::SignIn(Callback callback, bool) {
  eg::PlatformLeaderboard* platform = Platform();
  if (!platform) {
    eg::Log("Authentication failed");
    return;
  }
  // The platform may answer after this backend is gone, so the token is checked before any member
  // is used.
  platform->Authenticate([this, alive = std::weak_ptr<int>(alive_), callback](bool success) {
    if (!alive.lock()) return;
    if (!success) {
      eg::Log("Authentication failed");
      return;
    }
    eg::Log("Authentication successful");
    if (eg::PlatformLeaderboard* p = Platform()) {
      const auto& user = p->localUser();
      eg::Log("Username: " + user.userName + "\nUser ID: " + user.id +
              "\nIsUnderage: " + TrueFalse(user.underage));
    }
    if (callback) callback();
  });
}

void IosLeaderboard::ReportScore(const std::string& leaderboardID, int64_t score,
                                 Callback callback) {
  eg::PlatformLeaderboard* platform = Platform();
  if (!platform) return;
  // This handler captures the callback but not `this`, so it needs no token and still reports
  // after the backend is destroyed.
  platform->ReportScore(score, leaderboardID, [callback](bool success) {
    eg::Log("(IOS) Leaderboard update success: " + TrueFalse(success));
    if (success && callback) callback();
  });
}

void IosLeaderboard::ShowLeaderboard() {
  if (eg::PlatformLeaderboard* platform = Platform()) platform->ShowLeaderboardUI();
}
