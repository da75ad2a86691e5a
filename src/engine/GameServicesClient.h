#pragma once
// A game-services client (player sign-in, leaderboards and their screen) as a scene system.
// Answers arrive as callbacks on the main thread in a later frame, never inside the call.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/SceneSystem.h"

namespace eg {

class GameServicesClient : public SceneSystem {
 public:
  /// How the client is set up before activation.
  struct Configuration {
    bool debugLog = false;
  };

  virtual void Initialize(const Configuration& configuration) = 0;
  /// Makes this client the platform's social provider; the other calls need it.
  virtual void Activate() = 0;
  /// Whether the local player is signed in now.
  [[nodiscard]] virtual bool IsAuthenticated() const = 0;
  /// Signs the local player in. `silent`: without showing anything, which only works for a
  /// player known from before.
  virtual void Authenticate(bool silent, std::function<void(bool success)> done) = 0;
  /// Submits `score` to the leaderboard `leaderboardId` for the signed-in player.
  virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                           std::function<void(bool success)> done) = 0;
  /// The leaderboard the screen opens on.
  virtual void SetDefaultLeaderboardForUI(const std::string& leaderboardId) = 0;
  /// Opens the leaderboard screen.
  virtual void ShowLeaderboardUI() = 0;
};

}  // namespace eg
