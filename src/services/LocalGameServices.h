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

  /// `folder` holds gameservices.db; empty keeps everything in memory. A damaged file is
  /// moved aside for a fresh one; a file that cannot be written (read-only, full disk) is read
  /// into memory: a stored profile signs in and its scores show, but sign-in cannot make a
  /// profile and no score is saved this session (logged). `scene` must outlive the client.
  LocalGameServices(eg::Scene& scene, const std::filesystem::path& folder);

  /// The screens this client shows; without them an interactive sign-in fails and the
  /// leaderboard opens nowhere. Held by reference: a destroyed screen counts as none.
  void SetScreens(SignInPanel& signIn, LeaderboardScreen& board);

  /// debugLog turns on the "GameServices: …" progress lines; errors are logged always.
  void Initialize(const Configuration& configuration) override;
  void Activate() override;
  /// Stays true for the rest of the run once signed in; there is no sign-out.
  [[nodiscard]] bool IsAuthenticated() const override { return authenticated_; }
  /// Every answer comes at the end of the next frame (after the panel's answer for an
  /// interactive sign-in). True when already signed in or the profile exists; false before
  /// Activate, when the file cannot be written and holds no profile, for a silent sign-in
  /// without a profile, without a panel, while the panel is asking already, when the player
  /// cancels, or when the new profile cannot be stored.
  void Authenticate(bool silent, std::function<void(bool success)> done) override;
  /// Keeps the score when it beats the player's own on that board. False (logged) when
  /// signed out; true when it was written, kept or not.
  void ReportScore(const std::string& leaderboardId, int64_t score,
                   std::function<void(bool success)> done) override;
  void SetDefaultLeaderboardForUI(const std::string& leaderboardId) override;
  /// Shows the default board's best kShownEntries; a player below them takes the last line
  /// with their own rank. Logged and nothing shown when signed out or without the screen.
  void ShowLeaderboardUI() override;

  /// The store of the profile and the boards.
  [[nodiscard]] GameServicesStore& store() { return store_; }

  /// Runs the answers that are due, and the writes that waited for another connection's lock
  /// on the file.
  void FrameEnd(float dt) override;

 private:
  void Log(const std::string& line) const;
  void Answer(std::function<void(bool)> done, bool success);
  void SignedInAs(const GameServicesStore::Profile& profile);
  /// Whether a write reaches where it should last: the file, or memory by design. Not so for a
  /// file read because it cannot be written, nor once a write found the disk full.
  [[nodiscard]] bool Keeps() const;
  /// Why nothing new is saved.
  [[nodiscard]] std::string Unsaved() const;

  DeferredCallbacks answers_;
  GameServicesStore store_;
  eg::Ref<SignInPanel> signIn_;
  eg::Ref<LeaderboardScreen> board_;
  std::optional<GameServicesStore::Profile> player_;
  std::string defaultBoard_;
  /// Why the file cannot be written; sign-in then fails, unless a stored profile is shown.
  std::string unavailable_;
  /// The folder is empty: the store lives in memory by design.
  bool inMemory_ = false;
  bool debugLog_ = false;
  bool active_ = false;
  bool authenticated_ = false;
};
