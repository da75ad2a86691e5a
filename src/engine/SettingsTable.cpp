#include "engine/SettingsTable.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <type_traits>

#include "engine/Log.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
// Marks the file as ours ("EGST"), so another program's database is never taken for one.
constexpr int kApplicationId = 0x45475354;
// A connection outside the game holding the write lock gets this long to finish.
constexpr int kBusyTimeoutMs = 1000;
// Longer stored texts are cut in log lines.
constexpr size_t kShownText = 60;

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
constexpr const char* kCopy =
    "INSERT INTO settings(key, value) SELECT ?2, value FROM settings WHERE key = ?1";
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

std::string Quoted(std::string_view text) {
  if (text.size() > kShownText) return "\"" + std::string(text.substr(0, kShownText)) + "…\"";
  return "\"" + std::string(text) + "\"";
}

template <typename T>
std::string Number(T value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Shown(const SettingValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
          return Quoted(v);
        } else {
          return Number(v);
        }
      },
      value);
}

// The value in a result column as this table holds it: integers beyond 32 bits, floats beyond
// single precision, blobs and NULL are none of its kinds, so `value` stays empty for them.
void ReadColumn(sqlite3_stmt* statement, int column, std::optional<SettingValue>& value,
                std::string& shown) {
  value.reset();
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 n = sqlite3_column_int64(statement, column);
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        value = SettingValue(static_cast<int>(n));
      shown = Number(n);
      return;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(statement, column);
      if (!std::isfinite(d) || std::fabs(d) <= std::numeric_limits<float>::max())
        value = SettingValue(static_cast<float>(d));
      shown = Number(d);
      return;
    }
    case SQLITE_TEXT:
      value = SettingValue(Text(statement, column));
      shown = Quoted(std::get<std::string>(*value));
      return;
    case SQLITE_BLOB:
      shown = "a blob of " + std::to_string(sqlite3_column_bytes(statement, column)) + " bytes";
      return;
    default:
      shown = "NULL";
      return;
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

bool IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A file name as an SQLite URI path, for the flags that only a URI can carry.
std::string UriPath(const std::string& file) {
  std::string out = "file:";
  for (unsigned char c : file) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

SettingsTable::SettingsTable(const fs::path& folder) : path_(folder / "settings.db") {
  Open();
}

SettingsTable::~SettingsTable() {
  Close();
  Unlock();
}

void SettingsTable::Open() {
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  if (ec) {
    KeepInMemory("cannot create the folder of " + path_.string() + " (" + ec.message() + ")");
    return;
  }
  if (!Lock()) {
    heldByAnotherCopy_ = true;
    KeepInMemory(path_.string() + " is in use by another copy of the game");
    return;
  }
  OpenResult result = Connect(path_.string(), Access::ReadWrite);
  if (!result.ok && result.damaged) {
    Close();
    const fs::path aside = MoveAside(path_, ec);
    if (ec) {
      KeepInMemory(path_.string() + " is damaged (" + result.reason +
                   ") and could not be moved aside to " + aside.string() + " (" + ec.message() +
                   ")");
      return;
    }
    Log("Settings: " + path_.string() + " is damaged (" + result.reason + "); moved aside to " +
        aside.string() + "; starting from first-launch values");
    result = Connect(path_.string(), Access::ReadWrite);
  }
  if (result.ok) {
    saving_ = true;
    return;
  }
  KeepInMemory("cannot write " + path_.string() + " (" + result.reason + ")");
}

// A lock file beside the table rather than a lock on the table itself: closing any descriptor
// of the table's file would drop SQLite's own locks on it.
bool SettingsTable::Lock() {
  fs::path lockPath = path_;
  lockPath += ".lock";
  lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder: nobody can write there, but an existing lock still tells of a copy.
  if (lockFd_ < 0) lockFd_ = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (lockFd_ < 0) return true;
  if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  const bool held = errno == EWOULDBLOCK;
  Unlock();
  return !held;
}

void SettingsTable::Unlock() {
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
}

void SettingsTable::KeepInMemory(const std::string& why) {
  Close();
  saving_ = false;
  readCache_.clear();
  // The stored values are read through a connection that writes nothing; an immutable one
  // reads a WAL file whose companions cannot be made in a read-only folder.
  sqlite3* source = nullptr;
  std::error_code ec;
  if (fs::exists(path_, ec)) {
    for (Access access : {Access::ReadOnly, Access::ReadOnlyImmutable}) {
      const OpenResult result = Connect(path_.string(), access);
      if (result.ok) {
        Close(/*keepConnection=*/true);
        source = db_;
        db_ = nullptr;
        break;
      }
      Close();
    }
  }
  bool copied = false;
  if (sqlite3_open_v2(kMemory, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
          SQLITE_OK &&
      source) {
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
  }
  sqlite3_close_v2(source);
  const OpenResult result =
      db_ ? Adopt(kMemory, Access::Memory) : OpenResult{false, false, "out of memory"};
  if (!result.ok) {
    Close();
    Log("Settings: " + why + "; cannot keep settings even in memory (" + result.reason +
        "); every read gives its default");
    return;
  }
  Log("Settings: " + why +
      (copied
           ? "; the stored values are read, but progress will not be saved this session"
           : "; starting from first-launch values, and progress will not be saved this session"));
}

SettingsTable::OpenResult SettingsTable::Connect(const std::string& filename, Access access) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::string name = filename;
  if (access == Access::ReadOnly) flags = SQLITE_OPEN_READONLY;
  if (access == Access::ReadOnlyImmutable) {
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    name = UriPath(filename) + "?immutable=1";
  }
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    return {false, IsDamage(rc), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
  }
  return Adopt(filename, access);
}

SettingsTable::OpenResult SettingsTable::Adopt(const std::string& filename, Access access) {
  auto fail = [this](int rc) { return OpenResult{false, IsDamage(rc), sqlite3_errmsg(db_)}; };
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file proves to be ours, closing it must not checkpoint or delete its WAL: a
  // damaged file is moved aside as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Read-only checks come first for the same reason.
  int rc;
  std::string answer;
  if ((rc = QueryOne(db_, "PRAGMA quick_check", answer)) != SQLITE_OK) return fail(rc);
  if (answer != "ok") return {false, true, "integrity check: " + answer};
  if ((rc = QueryOne(db_, "PRAGMA application_id", answer)) != SQLITE_OK) return fail(rc);
  const bool ours = answer == std::to_string(kApplicationId);
  if ((rc = QueryOne(db_, "SELECT count(*) FROM sqlite_schema", answer)) != SQLITE_OK) {
    return fail(rc);
  }
  if (!ours && answer != "0") return {false, true, "it holds another program's tables"};
  const bool readOnly = access == Access::ReadOnly || access == Access::ReadOnlyImmutable;
  // An empty file read without writing is an empty table.
  if (readOnly) return {true, false, ""};

  // Preparing checks an existing table's columns; an empty database gets its table first.
  auto prepare = [this] {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {{kSelect, &select_},
                                                                 {kUpsert, &upsert_},
                                                                 {kRemove, &remove_},
                                                                 {kCopy, &copy_},
                                                                 {kAll, &all_}};
    for (const auto& [sql, statement] : statements) {
      const int result =
          sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
      if (result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
  };
  if (ours && (rc = prepare()) != SQLITE_OK) return fail(rc);
  if (filename != kMemory) {
    // SQLite opens a write-protected file read-only without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) return {false, false, "the file is read-only"};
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

void SettingsTable::Close(bool keepConnection) {
  for (sqlite3_stmt** statement : {&select_, &upsert_, &remove_, &copy_, &all_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (keepConnection) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

SettingsTable::Stored& SettingsTable::Read(std::string_view key) const {
  if (auto cached = readCache_.find(key); cached != readCache_.end()) return cached->second;
  unread_ = Stored{};
  if (!select_) return unread_;
  StatementUse use(select_);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log("Settings: could not read " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return unread_;  // not kept: the next read asks the file again
  }
  Stored stored;
  if (rc == SQLITE_ROW) {
    stored.present = true;
    ReadColumn(select_, 0, stored.value, stored.shown);
  }
  return readCache_.insert_or_assign(std::string(key), std::move(stored)).first->second;
}

template <typename T>
T SettingsTable::Get(std::string_view key, T defaultValue, const char* kind) const {
  Stored& stored = Read(key);
  if (!stored.present) return defaultValue;
  if (stored.value)
    if (const T* value = std::get_if<T>(&*stored.value)) return *value;
  if (!stored.reported) {
    stored.reported = true;
    Log("Settings: " + Quoted(key) + " holds " + stored.shown + ", not " + kind + "; reading " +
        Shown(SettingValue(defaultValue)) + " and keeping what is stored");
  }
  return defaultValue;
}

int SettingsTable::GetInt(std::string_view key, int defaultValue) const {
  return Get<int>(key, defaultValue, "an integer");
}

float SettingsTable::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue, "a float");
}

std::string SettingsTable::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue), "a text");
}

std::optional<SettingValue> SettingsTable::Value(std::string_view key) const {
  return Read(key).value;
}

bool SettingsTable::HasKey(std::string_view key) const {
  return Read(key).present;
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

void SettingsTable::Set(std::string_view key, const SettingValue& value) {
  if (const float* f = std::get_if<float>(&value)) return SetFloat(key, *f);
  Write(key, value);
}

bool SettingsTable::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return true;
  rc_ = rc;
  error_ = sqlite3_errmsg(db_);
  return false;
}

bool SettingsTable::Exec(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  rc_ = rc;
  error_ = sqlite3_errmsg(db_);
  return false;
}

bool SettingsTable::Transact(const std::string& what, const std::function<bool()>& step) {
  if (!db_) return false;
  if (batchDepth_ > 0) {
    failed_ = failed_ || !step();
    return !failed_;
  }
  for (;;) {
    failed_ = false;
    heard_.clear();
    if (Exec("BEGIN IMMEDIATE")) {
      ++batchDepth_;
      failed_ = !step();
      --batchDepth_;
      if (!failed_ && Exec("COMMIT")) {
        std::vector<Entry> heard = std::move(heard_);
        heard_.clear();
        if (listener_)
          for (const Entry& entry : heard) listener_(entry.key, entry.value);
        return true;
      }
    }
    const int rc = rc_;
    const std::string error = error_;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    readCache_.clear();
    heard_.clear();
    if (IsBusy(rc) || !saving_) {
      Log("Settings: could not write " + what + " (" + error + ")");
      return false;
    }
    // The disk failed us (full, read-only, gone): go on in memory with what was committed.
    KeepInMemory("cannot write " + path_.string() + " (" + error + ")");
    if (!db_) return false;
  }
}

void SettingsTable::Write(std::string_view key, const SettingValue& value) {
  Transact(Quoted(key), [&] {
    // A value the game could not read is kept before it is replaced.
    const Stored& old = Read(key);
    if (old.present && (!old.value || old.reported) && !old.kept) {
      const std::string kept = KeepCopy(key);
      if (kept.empty()) return false;
      Log("Settings: kept the unreadable " + Quoted(key) + " under " + Quoted(kept));
    }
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
    if (!Step(upsert_)) return false;
    readCache_.insert_or_assign(std::string(key), Stored{true, value, Shown(value), false, false});
    heard_.push_back({std::string(key), value});
    return true;
  });
}

std::string SettingsTable::KeepCopy(std::string_view key) {
  if (!HasKey(key)) return "";
  std::string name;
  for (int n = 1;; ++n) {
    name = std::string(key) + "_DAMAGED" + (n > 1 ? "_" + std::to_string(n) : "");
    if (!HasKey(name)) break;
  }
  const bool copied = Transact("a copy of " + Quoted(key), [&] {
    StatementUse use(copy_);
    BindText(copy_, 1, key);
    BindText(copy_, 2, name);
    if (!Step(copy_)) return false;
    readCache_.erase(name);
    Read(key).kept = true;
    return true;
  });
  return copied ? name : "";
}

void SettingsTable::Batch(const std::function<void()>& writes) {
  Transact("a batch of settings", [&] {
    writes();
    return true;
  });
}

void SettingsTable::DeleteKey(std::string_view key) {
  Transact(Quoted(key), [&] {
    StatementUse use(remove_);
    BindText(remove_, 1, key);
    if (!Step(remove_)) return false;
    readCache_.insert_or_assign(std::string(key), Stored{});
    return true;
  });
}

std::vector<SettingsTable::Entry> SettingsTable::All() const {
  std::vector<Entry> entries;
  if (!all_) return entries;
  StatementUse use(all_);
  int rc;
  std::optional<SettingValue> value;
  std::string shown;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    ReadColumn(all_, 1, value, shown);
    if (value) entries.push_back({Text(all_, 0), std::move(*value)});
  }
  if (rc != SQLITE_DONE)
    Log(std::string("Settings: could not list the table (") + sqlite3_errmsg(db_) + ")");
  return entries;
}

}  // namespace eg
