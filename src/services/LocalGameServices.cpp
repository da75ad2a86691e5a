/*
 * Signs a player in from a stored profile, or from a name typed on a panel, and passes scores to
 * and from a leaderboard store. Activate has to come before Authenticate, and reporting a score or
 * showing the board needs the player that a sign-in sets. Results go through Answer, which posts
 * them to a queue that FrameEnd runs, so a caller's callback does not run inside the call that
 * asked for it. Keeps() separates a score that is merely shown from one that will last.
 */
#include "services/LocalGameServices.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/LeaderboardScreen.h"
#include "services/SignInPanel.h"

LocalGameServices::LocalGameServices(eg::Scene& scene, const std::filesystem::path& folder)
    : answers_(scene.time), inMemory_(folder.empty()) {
  if (store_.Open(folder, unavailable_)) return;
  // A file that cannot be written still shows the profile and scores it holds.
  std::string unread;
  // The second error goes into its own string, so unavailable_ keeps the reason why writing
  // failed, which later messages repeat. An empty folder has no file to fall back on.
  const bool read = !folder.empty() && store_.OpenForReading(folder, unread);
  eg::Warn("GameServices: " + unavailable_ +
           (read ? "; the stored profile and scores are shown, but nothing new is saved "
                   "this session"
                 : "; sign-in is unavailable this session"));
}

bool LocalGameServices::Keeps() const {
  return inMemory_ || store_.saving();
}

std::string LocalGameServices::Unsaved() const {
  // An empty reason means the opening went well, so the trouble came later, during a write.
  return unavailable_.empty() ? "the file can no longer be written" : unavailable_;
}

void LocalGameServices::SetScreens(SignInPanel& signIn, LeaderboardScreen& board) {
  signIn_ = signIn;
  board_ = board;
}

void LocalGameServices::Log(const std::string& line) const {
  if (debugLog_) eg::Log("GameServices: " + line);
}

void LocalGameServices::Initialize(const Configuration& configuration) {
  debugLog_ = configuration.debugLog;
}

void LocalGameServices::Activate() {
  active_ = true;
  Log("active as the social provider");
}

void LocalGameServices::Answer(std::function<void(bool)> done, bool success) {
  // Callers may pass no callback; then nothing is posted.
  if (done) answers_.Post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::SignedInAs(const GameServicesStore::Profile& profile) {
  player_ = profile;
  authenticated_ = true;
  Log("signed in as " + profile.name);
}

void LocalGameServices::Authenticate(bool silent, std::function<void(bool)> done) {
  if (!active_) {
    eg::Warn("GameServices: sign-in before activation");
    Answer(std::move(done), false);
    return;
  }
  if (authenticated_) {
    Answer(std::move(done), true);
    return;
  }
  if (!store_.isOpen()) {
    eg::Warn("GameServices: sign-in is unavailable (" + unavailable_ + ")");
    Answer(std::move(done), false);
    return;
  }
  // Looked up before Keeps() is asked, so a profile in a file that can only be read still signs
  // in. Only making a new profile needs a store that lasts.
  if (auto profile = store_.LoadProfile()) {
    SignedInAs(*profile);
    Answer(std::move(done), true);
    return;
  }
  // A profile made now would be lost at the exit.
  if (!Keeps()) {
    eg::Warn("GameServices: sign-in is unavailable (" + Unsaved() + ")");
    Answer(std::move(done), false);
    return;
  }
  if (silent) {
    Log("no player profile yet; a silent sign-in cannot make one");
    Answer(std::move(done), false);
    return;
  }
  SignInPanel* panel = signIn_.Get();
  if (!panel || panel->asking()) {
    eg::Log(panel ? "GameServices: a sign-in is already asking the player"
                  : "GameServices: no sign-in panel in this scene");
    Answer(std::move(done), false);
    return;
  }
  // The panel answers once, so the callback can be moved out of the capture; that is why the
  // lambda is mutable. A cancelled name and a failed CreateProfile both leave profile empty and
  // answer false.
  panel->Ask([this, done = std::move(done)](std::optional<std::string> name) mutable {
    std::optional<GameServicesStore::Profile> profile;
    if (name) profile = store_.CreateProfile(*name);
    if (name && !profile) eg::Warn("GameServices: the profile could not be stored");
    if (profile) SignedInAs(*profile);
    if (!name) Log("sign-in cancelled");
    Answer(std::move(done), profile.has_value());
  });
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, int64_t score,
                                    std::function<void(bool)> done) {
  // The order of the tests matters: player_ is dereferenced only after it is known to be set.
  const bool stored =
      authenticated_ && player_ && store_.ReportScore(leaderboardId, player_->playerId, score);
  if (!authenticated_) eg::Log("GameServices: a score report needs a signed-in player");
  // Shown on this session's board, but not kept.
  if (stored && !Keeps()) eg::Warn("GameServices: the score is not saved (" + Unsaved() + ")");
  Answer(std::move(done), stored && Keeps());
}

void LocalGameServices::SetDefaultLeaderboardForUI(const std::string& leaderboardId) {
  defaultBoard_ = leaderboardId;
}

void LocalGameServices::ShowLeaderboardUI() {
  LeaderboardScreen* board = board_.Get();
  if (!authenticated_ || !player_ || !board) {
    eg::Log(board ? "GameServices: the leaderboard needs a signed-in player"
                  : "GameServices: no leaderboard screen in this scene");
    return;
  }
  std::vector<LeaderboardScreen::Row> rows;
  bool ownShown = false;
  for (const auto& e : store_.Top(defaultBoard_, kShownEntries)) {
    // Compared by id, so another player with the same name is not highlighted.
    const bool own = e.playerId == player_->playerId;
    ownShown = ownShown || own;
    rows.push_back({e.rank, e.name, e.score, own});
  }
  // Below the shown places the player still sees where they stand.
  if (!ownShown)
    if (auto own = store_.EntryOf(defaultBoard_, player_->playerId)) {
      // Keeps the list at eight lines. With eight rows and the player at rank 23, the eighth row
      // gives way and the screen shows the first seven entries and then rank 23. A shorter list
      // just grows by one.
      if (rows.size() == kShownEntries) rows.pop_back();
      rows.push_back({own->rank, own->name, own->score, true});
    }
  board->Show(rows);
}

void LocalGameServices::FrameEnd(float) {
  answers_.RunDue();
  store_.Retry();
}
