/*
 * Turns the event store's calls into five SQL statements that SqliteStore manages. Writes are
 * handed to store_.Run by statement name with their values, so they can wait out a lock; reads
 * step the statement members directly.
 */
#include "services/AnalyticsStore.h"

namespace {

// "EGAN": marks the file as ours.
constexpr int32_t kApplicationId = 0x4547414E;

// The index is built on the same substr(at, 1, 10) that countsByDay groups by, because SQLite
// matches an indexed expression by its form. Change one and the other must follow. For
// "2024-05-01T10:00:00Z" it yields "2024-05-01".
constexpr const char* kSchema =
    "CREATE TABLE events(id INTEGER PRIMARY KEY, session INTEGER NOT NULL, name TEXT NOT NULL, "
    "parameters TEXT NOT NULL, at TEXT NOT NULL);"
    "CREATE INDEX events_by_day ON events(substr(at, 1, 10), name);"
    "CREATE TABLE properties(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";

}  // namespace

// Each entry ties a name to a member and its SQL. Append and SetProperty pass those names to Run,
// and the ?1, ?2 order must match the order of their values.
AnalyticsStore::AnalyticsStore()
    : store_({{"Analytics", kApplicationId, kSchema, nullptr, nullptr, "events",
               "starting with no events", "no event is kept this session"},
              {{"append", &append_,
                "INSERT INTO events(session, name, parameters, at) VALUES(?1, ?2, ?3, ?4)"},
               {"setProperty", &setProperty_,
                "INSERT INTO properties(name, value) VALUES(?1, ?2) "
                "ON CONFLICT(name) DO UPDATE SET value = excluded.value"},
               {"property", &property_, "SELECT value FROM properties WHERE name = ?1"},
               {"countsByDay", &countsByDay_,
                "SELECT substr(at, 1, 10) AS day, name, count(*) FROM events GROUP BY day, name "
                "ORDER BY day, name"},
               {"lastSession", &lastSession_, "SELECT coalesce(max(session), 0) FROM events"}}}) {}

bool AnalyticsStore::Open(const std::filesystem::path& folder, std::string& error) {
  return folder.empty() ? store_.OpenInMemory(error) : store_.Open(folder / kFileName, error);
}

bool AnalyticsStore::OpenForReading(const std::filesystem::path& folder, std::string& error) {
  return store_.OpenForReading(folder / kFileName, error);
}

int64_t AnalyticsStore::NextSession() {
  int64_t last = 0;
  // max over no rows is NULL, which coalesce turns into 0, so a new store answers 1. A step that
  // gives no row also leaves 0.
  if (lastSession_.Step()) last = lastSession_.Int(0);
  lastSession_.Reset();
  return last + 1;
}

bool AnalyticsStore::Append(const Event& event) {
  return store_.Run({"append", {event.session, event.name, event.parametersJson, event.at}});
}

bool AnalyticsStore::SetProperty(std::string_view name, std::string_view value) {
  // Copied into strings because a write that waits for a lock can outlive the caller's views.
  return store_.Run({"setProperty", {std::string(name), std::string(value)}});
}

std::string AnalyticsStore::Property(std::string_view name) {
  std::string value;
  if (property_ && property_.Bind(1, name).Step()) value = property_.Text(0);
  // Comes after the text is copied out: resetting ends the row it was read from.
  property_.Reset();
  return value;
}

std::vector<AnalyticsStore::DayCount> AnalyticsStore::CountsByDay() {
  std::vector<DayCount> counts;
  while (countsByDay_.Step())
    counts.push_back({countsByDay_.Text(0), countsByDay_.Text(1), countsByDay_.Int(2)});
  return counts;
}
