#pragma once
// The leaderboard backend on the platform's own social leaderboard API. The facade's
// implementation does not create it; it stands ready for the phone build that has the API.

#include <memory>

#include "services/TarnSDKV1.h"

namespace eg {
class PlatformLeaderboard;
class Scene;
}  // namespace eg

class IosLeaderboard : public TarnSDKV1::TarnLeaderboard {
 public:
  /// `scene` must outlive the backend; its platform leaderboard is looked up on every call.
  explicit IosLeaderboard(eg::Scene& scene) : scene_(scene) {}

  /// Set by Init, with or without a platform leaderboard.
  bool inited = false;

  bool IsInited() override { return inited; }
  /// Signs in only when given a callback: at once when signed in, else through SignIn.
  void Init(Callback callback) override;
  /// Nothing without a platform leaderboard; a score of a signed-out player is the
  /// platform's to refuse (nothing is kept here). `callback` on success only.
  void ReportScore(const std::string& leaderboardID, int64_t score, Callback callback) override;
  void ShowLeaderboard() override;
  /// Logs "SignIn : True/False" on every ask.
  bool IsSignIn() override;
  /// The platform has one sign-in, so `silence` is not used. Logs the player's name and id
  /// on success; "Authentication failed" on failure or without a platform leaderboard.
  void SignIn(Callback callback, bool silence) override;

 private:
  [[nodiscard]] eg::PlatformLeaderboard* Platform() const;

  eg::Scene& scene_;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};
