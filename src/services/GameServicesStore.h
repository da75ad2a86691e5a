#pragma once
// The local game services' file: gameservices.db in the data folder, with the player profile
// of this machine and the best score of each player on each leaderboard. As durable as the
// settings table: a write that returned is never lost.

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

  struct Profile {
    std::string playerId;
    std::string name;
  };
  struct Entry {
    int rank = 0;
    std::string playerId;
    std::string name;
    int64_t score = 0;
  };

  /// Opens or creates the file in `folder`; empty: in memory. False with `error` when the
  /// file cannot be used (it is left as it is).
  bool Open(const std::filesystem::path& folder, std::string& error);
  [[nodiscard]] bool isOpen() const { return store_.isOpen(); }

  [[nodiscard]] std::optional<Profile> LoadProfile();
  /// Creates the machine's profile for `name`; the new profile, or nullopt when not stored.
  std::optional<Profile> CreateProfile(std::string_view name);
  /// Keeps `score` for the player when it beats what the board holds for them.
  bool ReportScore(std::string_view leaderboardId, std::string_view playerId, int64_t score);
  /// The best `count` entries of a board, highest first (ties: who got there first).
  [[nodiscard]] std::vector<Entry> Top(std::string_view leaderboardId, int count);
  /// The player's entry with its rank on the board, if they have one.
  [[nodiscard]] std::optional<Entry> EntryOf(std::string_view leaderboardId,
                                             std::string_view playerId);

 private:
  SqliteStore store_;
  SqliteStore::Statement loadProfile_, createProfile_, report_, top_, entryOf_;
};
