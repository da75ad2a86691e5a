#pragma once
// The leaderboard backend on the scene's game-services client. "Signed in" is always the
// client's own answer. Scores reported while signed out are kept, best per leaderboard, and
// submitted once a sign-in succeeds.

#include <map>
#include <memory>
#include <string>

#include "services/TarnSDKV1.h"

namespace eg {
class GameServicesClient;
class Scene;
}  // namespace eg

class AndroidLeaderboard : public TarnSDKV1::TarnLeaderboard {
 public:
  explicit AndroidLeaderboard(eg::Scene& scene) : scene_(scene) {}

  bool inited = false;
  /// The sign-in mode last asked for.
  bool silence = true;
  /// The leaderboard of the last score report; the screen opens on it.
  std::string lastLeaderboardId;
  /// Called when a sign-in this backend started succeeds.
  Callback signInSuccessCallback;

  bool IsInited() override { return inited; }
  void Init(Callback callback) override;
  void ReportScore(const std::string& leaderboardID, int64_t score, Callback callback) override;
  void ShowLeaderboard() override;
  bool IsSignIn() override;
  void SignIn(Callback callback, bool silence) override;
  void SignInCallback(bool success);

 private:
  [[nodiscard]] eg::GameServicesClient* Client() const;
  void Submit(const std::string& leaderboardID, int64_t score, Callback callback);
  /// Wraps `f` so that it does nothing once this backend is gone.
  template <class F>
  auto WhileAlive(F f) {
    return [alive = std::weak_ptr<int>(alive_), f](auto&&... args) {
      if (alive.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }

  eg::Scene& scene_;
  std::map<std::string, int64_t> keptScores_;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};
