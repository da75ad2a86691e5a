#pragma once
// The analytics events kept on this machine: analytics.db in the data folder, one row per
// event with its parameters (JSON), its session and when it happened. Nothing here leaves
// the machine.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "services/SqliteStore.h"

class AnalyticsStore {
 public:
  static constexpr const char* kFileName = "analytics.db";

  struct Event {
    std::string name;
    /// One JSON object, parameter name to value, stored as given.
    std::string parametersJson = "{}";
    /// UTC, "YYYY-MM-DDTHH:MM:SSZ".
    std::string at;
    /// Events of one run share a session; a pause longer than the timeout starts a new one.
    int64_t session = 0;
  };
  /// How often one event name was sent on one day (UTC).
  struct DayCount {
    std::string day;
    std::string name;
    int64_t count = 0;
  };

  AnalyticsStore();

  /// Opens or creates the store in `folder`; empty: in memory. A damaged or foreign file is
  /// moved aside for a fresh store (logged). False with `error` in plain words when the file
  /// cannot be written (read-only, full disk): the calls below then do nothing and give "no
  /// data".
  bool Open(const std::filesystem::path& folder, std::string& error);
  /// What `folder`'s store holds, read without creating or changing any file. False with
  /// `error` when there is none or it is damaged.
  bool OpenForReading(const std::filesystem::path& folder, std::string& error);
  [[nodiscard]] bool isOpen() const { return store_.isOpen(); }
  /// Whether writes reach the file (false once it could not be written).
  [[nodiscard]] bool saving() const { return store_.saving(); }
  /// Runs the writes that waited for another connection's lock; see SqliteStore::Retry.
  void Retry() { store_.Retry(); }
  /// Closes, the waiting writes given up to `patience` first; see SqliteStore::Close.
  void Close(std::chrono::milliseconds patience) { store_.Close(patience); }
  [[nodiscard]] size_t waiting() const { return store_.waiting(); }

  /// The session after the last one stored (1 in a new store). A session is stored only with
  /// its first event, so asking twice without appending gives the same number.
  [[nodiscard]] int64_t NextSession();
  /// Commits one event before returning, or, while another connection holds the file's lock,
  /// keeps it for Retry; false (logged) when it could not be written.
  bool Append(const Event& event);
  /// A named value kept beside the events; a second set replaces the first.
  bool SetProperty(std::string_view name, std::string_view value);
  /// "" when never set.
  [[nodiscard]] std::string Property(std::string_view name);
  /// Ordered by day, then name.
  [[nodiscard]] std::vector<DayCount> CountsByDay();

 private:
  SqliteStore::Statement append_, setProperty_, property_, countsByDay_, lastSession_;
  // Last, so it closes (its waiting writes given a last try) while the statements exist.
  SqliteStore store_;
};
