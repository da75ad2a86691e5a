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
  explicit IosLeaderboard(eg::Scene& scene) : scene_(scene) {}

  bool inited = false;

  bool IsInited() override { return inited; }
  void Init(Callback callback) override;
  void ReportScore(const std::string& leaderboardID, int64_t score, Callback callback) override;
  void ShowLeaderboard() override;
  bool IsSignIn() override;
  void SignIn(Callback callback, bool silence) override;

 private:
  [[nodiscard]] eg::PlatformLeaderboard* Platform() const;

  eg::Scene& scene_;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};
