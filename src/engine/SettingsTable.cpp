#include "engine/SettingsTable.h"

#include <sqlite3.h>

#include <cmath>
#include <system_error>
#include <type_traits>

#include "engine/Log.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
// Marks the file as ours ("EGST"), so another program's database is never taken for one.
constexpr int kApplicationId = 0x45475354;
// Another process holding the write lock (a second copy of the game) gets this long to finish.
constexpr int kBusyTimeoutMs = 1000;

// No declared type on `value`: any declared type would give the column an affinity, and
// affinity turns the text "42" into an integer or 2.0 into 2.
std::string CreateSql() {
  return "BEGIN; PRAGMA application_id = " + std::to_string(kApplicationId) +
         "; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; COMMIT;";
}

constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemove = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kAll = "SELECT key, value FROM settings ORDER BY key";

// Resets a statement when the scope ends, so no read transaction stays open between calls
// (an open one would stop the WAL from being checkpointed).
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// An empty string_view may carry a null pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

std::string Text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

std::optional<SettingValue> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return SettingValue(static_cast<int>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
      return SettingValue(static_cast<float>(sqlite3_column_double(statement, column)));
    case SQLITE_TEXT:
      return SettingValue(Text(statement, column));
    default:  // NULL or BLOB: nothing this table writes
      return std::nullopt;
  }
}

// Runs a statement that yields at most one row and gives its first column as text ("" when
// there is no row). Returns the SQLite result code.
int QueryOne(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  out = rc == SQLITE_ROW ? Text(statement, 0) : std::string();
  rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
  sqlite3_finalize(statement);
  return rc;
}

// Failures that say the file itself is bad, as opposed to the disk or the folder around it.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Moves `file` and its -wal and -shm companions to the first free "<file>.damaged-<N>", so
// SQLite could still open the pair for a look at what was in it.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
  const char* companions[] = {"-wal", "-shm"};
  fs::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, ".damaged-" + std::to_string(n));
    bool taken = fs::exists(target, ec);
    for (const char* companion : companions) {
      taken = taken || fs::exists(WithSuffix(target, companion), ec);
    }
    if (!taken) break;
  }
  fs::rename(file, target, ec);
  if (ec) return target;
  for (const char* companion : companions) {
    const fs::path from = WithSuffix(file, companion);
    if (fs::exists(from, ec)) fs::rename(from, WithSuffix(target, companion), ec);
    if (ec) return target;
  }
  return target;
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

template <typename T, typename D>
T ValueOr(const std::optional<SettingValue>& value, D defaultValue) {
  if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
  return T(defaultValue);
}

}  // namespace

SettingsTable::SettingsTable(const fs::path& folder) : path_(folder / "settings.db") {
  if (!Open()) OpenInMemory();
}

SettingsTable::~SettingsTable() {
  Close();
}

bool SettingsTable::Open() {
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  OpenResult result = ec ? OpenResult{false, false, "cannot create the folder: " + ec.message()}
                         : Connect(path_.string());
  if (result.ok) return true;
  Close();
  if (result.damaged) {
    const fs::path aside = MoveAside(path_, ec);
    if (ec) {
      Log("Settings: " + path_.string() + " is damaged (" + result.reason +
          ") and could not be moved aside to " + aside.string() + " (" + ec.message() + ")");
      return false;
    }
    Log("Settings: " + path_.string() + " is damaged (" + result.reason + "); moved aside to " +
        aside.string() + "; starting from first-launch values");
    result = Connect(path_.string());
    if (result.ok) return true;
    Close();
  }
  Log("Settings: cannot open " + path_.string() + " (" + result.reason + ")");
  return false;
}

void SettingsTable::OpenInMemory() {
  const OpenResult result = Connect(kMemory);
  if (result.ok) {
    Log("Settings: keeping settings in memory for this session; they will not be saved");
    return;
  }
  Close();
  Log("Settings: cannot keep settings even in memory (" + result.reason +
      "); every read gives its default");
}

SettingsTable::OpenResult SettingsTable::Connect(const std::string& filename) {
  auto fail = [this](int rc) {
    return OpenResult{false, IsDamage(rc), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
  };
  int rc =
      sqlite3_open_v2(filename.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file proves to be ours, closing it must not checkpoint or delete its WAL: a
  // damaged file is moved aside as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Read-only checks come first for the same reason.
  std::string answer;
  if ((rc = QueryOne(db_, "PRAGMA quick_check", answer)) != SQLITE_OK) return fail(rc);
  if (answer != "ok") return {false, true, "integrity check: " + answer};
  if ((rc = QueryOne(db_, "PRAGMA application_id", answer)) != SQLITE_OK) return fail(rc);
  const bool ours = answer == std::to_string(kApplicationId);
  if ((rc = QueryOne(db_, "SELECT count(*) FROM sqlite_schema", answer)) != SQLITE_OK) {
    return fail(rc);
  }
  if (!ours && answer != "0") return {false, true, "it holds another program's tables"};

  // Preparing checks an existing table's columns; an empty database gets its table first.
  auto prepare = [this] {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelect, &select_}, {kUpsert, &upsert_}, {kRemove, &remove_}, {kAll, &all_}};
    for (const auto& [sql, statement] : statements) {
      const int result =
          sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
      if (result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
  };
  if (ours && (rc = prepare()) != SQLITE_OK) return fail(rc);
  if (filename != kMemory) {
    if ((rc = QueryOne(db_, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return fail(rc);
    if (answer != "wal") return {false, false, "the folder does not support WAL journaling"};
    // FULL syncs the WAL at every commit, so even power loss keeps the last write; settings
    // are written a few times per level, so the cost does not show.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
      return fail(rc);
    }
  }
  if (!ours) {
    if ((rc = sqlite3_exec(db_, CreateSql().c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = prepare()) != SQLITE_OK) {
      return fail(rc);
    }
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {true, false, ""};
}

void SettingsTable::Close() {
  for (sqlite3_stmt** statement : {&select_, &upsert_, &remove_, &all_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::optional<SettingValue> SettingsTable::Read(std::string_view key) const {
  if (auto cached = readCache_.find(key); cached != readCache_.end()) return cached->second;
  if (!select_) return std::nullopt;
  StatementUse use(select_);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    auto value = ColumnValue(select_, 0);
    readCache_.insert_or_assign(std::string(key), value);
    return value;
  }
  if (rc != SQLITE_DONE) {
    Log("Settings: could not read " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return std::nullopt;  // not kept: the next read asks the file again
  }
  readCache_.insert_or_assign(std::string(key), std::nullopt);
  return std::nullopt;
}

int SettingsTable::GetInt(std::string_view key, int defaultValue) const {
  return ValueOr<int>(Read(key), defaultValue);
}

float SettingsTable::GetFloat(std::string_view key, float defaultValue) const {
  return ValueOr<float>(Read(key), defaultValue);
}

std::string SettingsTable::GetString(std::string_view key, std::string_view defaultValue) const {
  return ValueOr<std::string>(Read(key), defaultValue);
}

bool SettingsTable::HasKey(std::string_view key) const {
  return Read(key).has_value();
}

void SettingsTable::SetInt(std::string_view key, int value) {
  Write(key, value);
}

void SettingsTable::SetFloat(std::string_view key, float value) {
  // SQLite stores a NaN as NULL, which would read back as an absent key.
  if (std::isnan(value)) {
    Log("Settings: not writing " + Quoted(key) + ": NaN is not a storable float");
    return;
  }
  Write(key, value);
}

void SettingsTable::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void SettingsTable::Write(std::string_view key, const SettingValue& value) {
  if (!upsert_) return;
  {
    StatementUse use(upsert_);
    BindText(upsert_, 1, key);
    std::visit(
        [this](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) {
            sqlite3_bind_int64(upsert_, 2, v);
          } else if constexpr (std::is_same_v<T, float>) {
            sqlite3_bind_double(upsert_, 2, static_cast<double>(v));
          } else {
            BindText(upsert_, 2, v);
          }
        },
        value);
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
      Log("Settings: could not write " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
      return;
    }
  }
  readCache_.insert_or_assign(std::string(key), value);
  if (listener_) listener_(key, value);
}

void SettingsTable::DeleteKey(std::string_view key) {
  if (!remove_) return;
  StatementUse use(remove_);
  BindText(remove_, 1, key);
  if (sqlite3_step(remove_) != SQLITE_DONE) {
    Log("Settings: could not delete " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return;
  }
  readCache_.insert_or_assign(std::string(key), std::nullopt);
}

std::vector<SettingsTable::Entry> SettingsTable::All() const {
  std::vector<Entry> entries;
  if (!all_) return entries;
  StatementUse use(all_);
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    if (auto value = ColumnValue(all_, 1)) entries.push_back({Text(all_, 0), std::move(*value)});
  }
  if (rc != SQLITE_DONE)
    Log(std::string("Settings: could not list the table (") + sqlite3_errmsg(db_) + ")");
  return entries;
}

}  // namespace eg
