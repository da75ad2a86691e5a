/*
 * Keeps analytics events and named properties in an SQLite database. Open creates or opens the
 * tables and prepares five statements, which the other methods then bind and run again and again.
 * Preparing them also tests the tables, and the store is closed if any statement fails.
 */
#include "services/AnalyticsStore.h"

namespace {

// "EGAN": marks the file as ours.
constexpr int32_t kApplicationId = 0x4547414E;

// The index covers the same expression that CountsByDay groups by: the first ten characters of the
// time, which are its date.
constexpr const char* kSchema =
    "CREATE TABLE events(id INTEGER PRIMARY KEY, session INTEGER NOT NULL, name TEXT NOT NULL, "
    "parameters TEXT NOT NULL, at TEXT NOT NULL);"
    "CREATE INDEX events_by_day ON events(substr(at, 1, 10), name);"
    "CREATE TABLE properties(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";

}  // namespace

bool AnalyticsStore::Open(const std::filesystem::path& folder, std::string& error) {
  const bool opened = folder.empty()
                          ? store_.OpenInMemory(kSchema, error)
                          : store_.Open(folder / kFileName, kApplicationId, kSchema, error);
  if (!opened) return false;
  append_ =
      store_.Prepare("INSERT INTO events(session, name, parameters, at) VALUES(?1, ?2, ?3, ?4)");
  // On a name already present, excluded.value is the value this insert brought, so it overwrites
  // the old one.
  setProperty_ = store_.Prepare(
      "INSERT INTO properties(name, value) VALUES(?1, ?2) "
      "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
  property_ = store_.Prepare("SELECT value FROM properties WHERE name = ?1");
  countsByDay_ = store_.Prepare(
      "SELECT substr(at, 1, 10) AS day, name, count(*) FROM events GROUP BY day, name "
      "ORDER BY day, name");
  // max over an empty table is NULL, which coalesce turns into 0, so NextSession returns 1.
  lastSession_ = store_.Prepare("SELECT coalesce(max(session), 0) FROM events");
  // SQLite resolves table and column names while preparing, so a database with other tables fails
  // here and not at the first write.
  if (append_ && setProperty_ && property_ && countsByDay_ && lastSession_) return true;
  error = "its tables are not the analytics tables (" + store_.LastError() + ")";
  store_.Close();
  return false;
}

int64_t AnalyticsStore::NextSession() {
  int64_t last = 0;
  if (lastSession_.Step()) last = lastSession_.Int(0);
  lastSession_.Reset();
  return last + 1;
}

bool AnalyticsStore::Append(const Event& event) {
  // The statement is empty until Open succeeds, and the call then returns false without binding.
  return append_ && append_.Bind(1, event.session)
                        .Bind(2, event.name)
                        .Bind(3, event.parametersJson)
                        .Bind(4, event.at)
                        .Run();
}

bool AnalyticsStore::SetProperty(std::string_view name, std::string_view value) {
  return setProperty_ && setProperty_.Bind(1, name).Bind(2, value).Run();
}

std::string AnalyticsStore::Property(std::string_view name) {
  std::string value;
  if (property_ && property_.Bind(1, name).Step()) value = property_.Text(0);
  // Ends the read so the statement can be bound again; the text was taken out before this.
  property_.Reset();
  return value;
}

std::vector<AnalyticsStore::DayCount> AnalyticsStore::CountsByDay() {
  std::vector<DayCount> counts;
  while (countsByDay_.Step())
    counts.push_back({countsByDay_.Text(0), countsByDay_.Text(1), countsByDay_.Int(2)});
  return counts;
}
