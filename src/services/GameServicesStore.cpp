/*
 * Keeps one player profile and each player's best score per board in SQLite, through prepared
 * statements that the constructor registers with the store. Opening drops the cached profile;
 * LoadProfile and CreateProfile fill it again, and ReportScore accepts only that profile's player
 * id. Writes go by statement name through the store's Run, while reads step their statements
 * directly. Ranks are never stored: they are counted from score and arrival number at each query.
 */
#include "services/GameServicesStore.h"

#include <chrono>
#include <random>
#include <utility>

#include "engine/Log.h"

namespace {

// "EGGS": marks the file as ours.
constexpr int32_t kApplicationId = 0x45474753;

// CHECK(id = 1) limits the profile table to a single row, and the key (board, player) limits a
// player to one row per board. The upserts below rely on both as their conflict targets.
constexpr const char* kSchema =
    "CREATE TABLE profile(id INTEGER PRIMARY KEY CHECK(id = 1), player TEXT NOT NULL, "
    "name TEXT NOT NULL);"
    "CREATE TABLE scores(board TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL, "
    "score INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(board, player)) WITHOUT ROWID;";

// Rank = 1 + the entries above: a higher score, or the same score reached earlier.
constexpr const char* kRanked =
    "SELECT (SELECT count(*) FROM scores o WHERE o.board = s.board AND "
    "(o.score > s.score OR (o.score = s.score AND o.seq < s.seq))) + 1, player, name, score "
    "FROM scores s WHERE board = ?1 ";

// Every entry as stored, and one put back as it was (a replay's own file).
constexpr const char* kAllScores =
    "SELECT board, player, name, score, seq FROM scores ORDER BY board, seq";
// Unlike "report", this replaces a row even when the stored score is higher, and it keeps the
// given seq, so ties rank as they did in the source.
constexpr const char* kRestoreScore =
    "INSERT OR REPLACE INTO scores(board, player, name, score, seq) VALUES(?1, ?2, ?3, ?4, ?5)";

// A player id that stays unique when a profile is made again on another day.
std::string NewPlayerId() {
  std::random_device device;
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  // The mask keeps 24 bits of the random value, so the suffix lies between 0 and 16777215.
  return "local-" + std::to_string(now) + "-" + std::to_string(device() & 0xffffff);
}

// Reads the columns in the order kRanked selects them: rank, player, name, score. The statement
// must already stand on a row; stepping and resetting are left to the caller.
GameServicesStore::Entry ReadEntry(SqliteStore::Statement& s) {
  return {static_cast<int>(s.Int(0)), s.Text(1), s.Text(2), s.Int(3)};
}

}  // namespace

// In "report", the final WHERE makes a score that is not higher leave the whole row alone. With
// 120 stored, a report of 100 or 120 changes neither name nor seq; 150 replaces all three and,
// with its new seq, ranks behind a 150 reached earlier.
GameServicesStore::GameServicesStore()
    : store_({{"GameServices", kApplicationId, kSchema, nullptr, nullptr, "the profile and scores",
               "starting with no profile and no scores",
               "the profile and scores are not saved this session"},
              {{"loadProfile", &loadProfile_, "SELECT player, name FROM profile WHERE id = 1"},
               {"createProfile", &createProfile_,
                "INSERT INTO profile(id, player, name) VALUES(1, ?1, ?2) "
                "ON CONFLICT(id) DO UPDATE SET player = excluded.player, name = excluded.name"},
               // The name is the profile's at the time of the score; seq orders ties by arrival.
               {"report", &report_,
                "INSERT INTO scores(board, player, name, score, seq) "
                "SELECT ?1, player, name, ?3, (SELECT coalesce(max(seq), 0) + 1 FROM scores) "
                "FROM profile WHERE player = ?2 "
                "ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, name = "
                "excluded.name, "
                "seq = excluded.seq WHERE excluded.score > scores.score"},
               {"top", &top_, std::string(kRanked) + "ORDER BY score DESC, seq LIMIT ?2"},
               {"entryOf", &entryOf_, std::string(kRanked) + "AND player = ?2"},
               {"allScores", &allScores_, kAllScores},
               {"restoreScore", &restoreScore_, kRestoreScore}}}) {}

// The cached profile belongs to the file opened before, so it is dropped even if this opening
// fails.
bool GameServicesStore::Open(const std::filesystem::path& folder, std::string& error) {
  profile_.reset();
  return folder.empty() ? store_.OpenInMemory(error) : store_.Open(folder / kFileName, error);
}

bool GameServicesStore::OpenForReading(const std::filesystem::path& folder, std::string& error) {
  profile_.reset();
  return store_.OpenForReading(folder / kFileName, error);
}

std::optional<GameServicesStore::Profile> GameServicesStore::LoadProfile() {
  // A profile made while the file was busy is not in it yet.
  if (profile_ || !loadProfile_.Step()) return profile_;
  profile_ = Profile{loadProfile_.Text(0), loadProfile_.Text(1)};
  // Only one step was taken, so the statement still stands on its row; the reset ends that read.
  loadProfile_.Reset();
  return profile_;
}

std::optional<GameServicesStore::Profile> GameServicesStore::CreateProfile(std::string_view name) {
  Profile profile{NewPlayerId(), std::string(name)};
  // On failure the cached profile stays as it was.
  if (!store_.Run({"createProfile", {profile.playerId, profile.name}})) return std::nullopt;
  return profile_ = profile;
}

bool GameServicesStore::ReportScore(std::string_view leaderboardId, std::string_view playerId,
                                    int64_t score) {
  // LoadProfile comes first because it fills profile_, which the comparison then dereferences.
  if (!LoadProfile() || profile_->playerId != playerId) {
    eg::Warn("GameServices: no profile for player " + std::string(playerId) +
             "; the score is not kept");
    return false;
  }
  return store_.Run({"report", {std::string(leaderboardId), std::string(playerId), score}});
}

std::vector<GameServicesStore::Entry> GameServicesStore::Top(std::string_view leaderboardId,
                                                             int count) {
  std::vector<Entry> entries;
  if (!top_) return entries;
  // SQLite takes a negative LIMIT as no limit, so a negative count returns the whole board, and 0
  // returns nothing.
  top_.Bind(1, leaderboardId).Bind(2, int64_t{count});
  while (top_.Step()) entries.push_back(ReadEntry(top_));
  return entries;
}

std::optional<GameServicesStore::Entry> GameServicesStore::EntryOf(std::string_view leaderboardId,
                                                                   std::string_view playerId) {
  if (!entryOf_ || !entryOf_.Bind(1, leaderboardId).Bind(2, playerId).Step()) return std::nullopt;
  Entry entry = ReadEntry(entryOf_);
  entryOf_.Reset();
  return entry;
}

std::vector<GameServicesStore::StoredScore> GameServicesStore::AllScores() {
  std::vector<StoredScore> scores;
  while (allScores_.Step())
    scores.push_back({allScores_.Text(0), allScores_.Text(1), allScores_.Text(2), allScores_.Int(3),
                      allScores_.Int(4)});
  return scores;
}

bool GameServicesStore::Restore(const std::optional<Profile>& profile,
                                const std::vector<StoredScore>& scores) {
  bool written = true;
  if (profile) {
    written = store_.Run({"createProfile", {profile->playerId, profile->name}});
    // Cached at once, since the write may still be waiting for the lock and LoadProfile would not
    // find it in the file.
    if (written) profile_ = profile;
  }
  // Run stands before `&& written` so that one failed write does not skip the remaining scores.
  for (const StoredScore& s : scores)
    written =
        store_.Run({"restoreScore", {s.board, s.playerId, s.name, s.score, s.seq}}) && written;
  return written;
}
