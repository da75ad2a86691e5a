#pragma once
// The platform's own social leaderboard API (the phone's game centre) as a scene system.
// Answers arrive as callbacks on the main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/SceneSystem.h"

namespace eg {

class PlatformLeaderboard : public SceneSystem {
 public:
  /// The platform's local player.
  struct LocalUser {
    bool authenticated = false;
    std::string userName;
    std::string id;
    bool underage = false;
  };

  [[nodiscard]] virtual const LocalUser& localUser() const = 0;
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                           std::function<void(bool success)> done) = 0;
  virtual void ShowLeaderboardUI() = 0;
};

}  // namespace eg
