#pragma once
// The local game services' file: gameservices.db in the data folder, with the player profile
// of this machine and the best score of each player on each leaderboard. As durable as the
// settings table: a write that returned is never lost.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/SqliteStore.h"

class GameServicesStore {
 public:
  static constexpr const char* kFileName = "gameservices.db";

  /// The one player of this machine.
  struct Profile {
    /// "local-<clock ticks>-<random>": unique, never shown.
    std::string playerId;
    /// As the player typed it on the sign-in panel.
    std::string name;
  };
  struct Entry {
    /// From 1; equal scores are ranked by who reached them first.
    int rank = 0;
    std::string playerId;
    /// The player's name when the score was reported.
    std::string name;
    int64_t score = 0;
  };
  /// A board's entry as the file keeps it; `seq` orders equal scores by arrival.
  struct StoredScore {
    std::string board;
    std::string playerId;
    std::string name;
    int64_t score = 0;
    int64_t seq = 0;
  };

  GameServicesStore();

  /// Opens or creates the file in `folder`; empty: in memory. A damaged or foreign file is
  /// moved aside for a fresh one (logged). False with `error` in plain words when the file
  /// cannot be written; the calls below then find nothing and store nothing.
  bool Open(const std::filesystem::path& folder, std::string& error);
  /// What `folder`'s file holds, read without creating or changing any file (a look while
  /// the game holds it); writes stay in memory. False with `error` when there is none or it
  /// is damaged.
  bool OpenForReading(const std::filesystem::path& folder, std::string& error);
  [[nodiscard]] bool isOpen() const { return store_.isOpen(); }
  /// Whether writes reach the file (false once it could not be written).
  [[nodiscard]] bool saving() const { return store_.saving(); }
  /// Runs the writes that waited for another connection's lock; see SqliteStore::Retry.
  void Retry() { store_.Retry(); }
  /// Closes, the waiting writes given up to `patience` first; see SqliteStore::Close.
  void Close(std::chrono::milliseconds patience) { store_.Close(patience); }

  /// The machine's profile; nullopt before one was made.
  [[nodiscard]] std::optional<Profile> LoadProfile();
  /// Creates the machine's profile for `name` with a new player id, replacing any earlier
  /// profile (its scores stay on the boards under the old id). The new profile, or nullopt
  /// when not stored.
  std::optional<Profile> CreateProfile(std::string_view name);
  /// Keeps `score` for the player when it beats what the board holds for them. `playerId`
  /// must be the stored profile's: another id stores nothing and gives false (logged). True
  /// when the write ran or waits for the file's lock, whether or not the score was kept.
  bool ReportScore(std::string_view leaderboardId, std::string_view playerId, int64_t score);
  /// The best `count` entries of a board, highest first (ties: who got there first); fewer
  /// when the board holds fewer, none for an unknown board.
  [[nodiscard]] std::vector<Entry> Top(std::string_view leaderboardId, int count);
  /// The player's entry with its rank on the board, if they have one.
  [[nodiscard]] std::optional<Entry> EntryOf(std::string_view leaderboardId,
                                             std::string_view playerId);

  /// Every entry of every board, by board, then arrival.
  [[nodiscard]] std::vector<StoredScore> AllScores();
  /// Puts a profile and entries another file held into this one (a replay starts from what
  /// the recorded run found). True when every write ran or waits for the file's lock.
  bool Restore(const std::optional<Profile>& profile, const std::vector<StoredScore>& scores);

 private:
  SqliteStore::Statement loadProfile_, createProfile_, report_, top_, entryOf_, allScores_,
      restoreScore_;
  // Last, so it closes (its waiting writes given a last try) while the statements exist.
  SqliteStore store_;
  /// The machine's profile once read or made.
  std::optional<Profile> profile_;
};
