#pragma once
// The game-services client of this machine: a player profile and the leaderboards in
// gameservices.db in the data folder. A silent sign-in succeeds when the profile exists; an
// interactive one asks the player's name on the sign-in panel. The leaderboard screen lists
// the best scores with the player's own highlighted.

#include <filesystem>
#include <optional>

#include "engine/GameServicesClient.h"
#include "engine/Object.h"
#include "services/DeferredCallbacks.h"
#include "services/GameServicesStore.h"

namespace eg {
class Scene;
}
class LeaderboardScreen;
class SignInPanel;

class LocalGameServices : public eg::GameServicesClient {
 public:
  /// Entries the leaderboard screen lists.
  static constexpr int kShownEntries = 8;

  /// `folder` holds gameservices.db; empty keeps everything in memory.
  LocalGameServices(eg::Scene& scene, const std::filesystem::path& folder);

  /// The screens this client shows; without them an interactive sign-in fails and the
  /// leaderboard opens nowhere.
  void SetScreens(SignInPanel& signIn, LeaderboardScreen& board);

  void Initialize(const Configuration& configuration) override;
  void Activate() override;
  [[nodiscard]] bool IsAuthenticated() const override { return authenticated_; }
  void Authenticate(bool silent, std::function<void(bool success)> done) override;
  void ReportScore(const std::string& leaderboardId, int64_t score,
                   std::function<void(bool success)> done) override;
  void SetDefaultLeaderboardForUI(const std::string& leaderboardId) override;
  void ShowLeaderboardUI() override;

  void FrameEnd(float dt) override;

 private:
  void Log(const std::string& line) const;
  void Answer(std::function<void(bool)> done, bool success);
  void SignedInAs(const GameServicesStore::Profile& profile);

  DeferredCallbacks answers_;
  GameServicesStore store_;
  eg::Ref<SignInPanel> signIn_;
  eg::Ref<LeaderboardScreen> board_;
  std::optional<GameServicesStore::Profile> player_;
  std::string defaultBoard_;
  bool debugLog_ = false;
  bool active_ = false;
  bool authenticated_ = false;
};
