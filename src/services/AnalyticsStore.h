#pragma once
// The analytics events kept on this machine: analytics.db in the data folder, one row per
// event with its parameters (JSON), its session and when it happened. Nothing here leaves
// the machine.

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
    std::string parametersJson = "{}";
    /// UTC, "YYYY-MM-DDTHH:MM:SSZ".
    std::string at;
    int64_t session = 0;
  };
  /// How often one event name was sent on one day (UTC).
  struct DayCount {
    std::string day;
    std::string name;
    int64_t count = 0;
  };

  /// Opens or creates the store in `folder`; empty: in memory. False with `error` when the
  /// file cannot be used (it is left as it is).
  bool Open(const std::filesystem::path& folder, std::string& error);
  [[nodiscard]] bool isOpen() const { return store_.isOpen(); }

  /// The session after the last one stored (1 in a new store).
  [[nodiscard]] int64_t NextSession();
  bool Append(const Event& event);
  bool SetProperty(std::string_view name, std::string_view value);
  /// "" when never set.
  [[nodiscard]] std::string Property(std::string_view name);
  /// Ordered by day, then name.
  [[nodiscard]] std::vector<DayCount> CountsByDay();

 private:
  SqliteStore store_;
  SqliteStore::Statement append_, setProperty_, property_, countsByDay_, lastSession_;
};
