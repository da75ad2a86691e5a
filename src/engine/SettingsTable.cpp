/*
 * Keeps typed key/value settings (int, float, text) in an SQLite file and goes on working when
 * that file is locked or cannot be written. A read looks first in the overlay of waiting writes,
 * then in the read cache, then in the file. A write runs through Attempt and Transact as one
 * transaction; if another program holds the lock, it becomes a named write in the queue and its
 * result goes into the overlay. While the queue holds anything, new writes join it, so the order
 * of writes survives. Retry replays the queue before the next write, at construction and at exit.
 */
#include "engine/SettingsTable.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/Log.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

// A read waits this long for another program's connection to finish its recovery; a write
// never waits (it waits in memory instead), except at exit, for kPatienceMs.
constexpr int kReadWaitMs = 1000;
constexpr int kPatienceMs = 2000;
// Longer stored texts are cut in log lines.
constexpr size_t kShownText = 60;

// Marks the file as ours ("EGST"), so another program's database is never taken for one.
constexpr int kApplicationId = 0x45475354;
// No declared type on `value`: any declared type would give the column an affinity, and
// affinity turns the text "42" into an integer or 2.0 into 2.
constexpr const char* kSchema =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
// The conflict clause replaces the value in place, so writing a key again leaves one row.
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemove = "DELETE FROM settings WHERE key = ?1";
// Copying inside SQL carries over values that SettingValue cannot hold, such as a blob or a 64-bit
// integer. There is no conflict clause, so an existing target name makes the insert fail; KeepCopy
// looks for a free name first.
constexpr const char* kCopy =
    "INSERT INTO settings(key, value) SELECT ?2, value FROM settings WHERE key = ?1";
constexpr const char* kAll = "SELECT key, value FROM settings ORDER BY key";

// Resets a statement when the scope ends, so no read transaction stays open between calls
// (an open one would stop the WAL from being checkpointed).
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  // Clearing the bindings matters as much as the reset: BindText hands SQLite pointers it does not
  // copy, and they must not outlive the caller's strings.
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
  // SQLITE_STATIC means that SQLite keeps the pointer, so the text has to stay alive and unchanged
  // until the statement has been stepped and its StatementUse has ended.
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

// The text is fetched before its byte count, because fetching may convert the value and change its
// size. Using the count keeps embedded zero bytes; a NULL column gives an empty string.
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
  // to_chars writes no terminator, hence the explicit end. The longest inputs fit: a 64-bit
  // integer needs at most 20 characters and a shortest-form double at most 24.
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
  // All passes the same optional for each row, so a value left from the row before must go first.
  value.reset();
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 n = sqlite3_column_int64(statement, column);
      // 2147483647 is taken as an int; 2147483648 leaves `value` empty, while `shown` still
      // carries the full number for the log.
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        value = SettingValue(static_cast<int>(n));
      shown = Number(n);
      return;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(statement, column);
      // Only the range is tested, since casting a finite double beyond it to float is undefined.
      // Infinity passes and stays infinity, 1e39 is refused, and a double such as 0.1 is rounded
      // to the nearest float.
      if (!std::isfinite(d) || std::fabs(d) <= std::numeric_limits<float>::max())
        value = SettingValue(static_cast<float>(d));
      // Prints the stored double, not the float: a setting written as 0.1f shows here as
      // 0.10000000149011612, whereas Shown prints 0.1.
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

bool IsBusy(int rc) {
  // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, which is SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The kept writes, by the names they wait under.
constexpr const char* kUpsertWrite = "upsert";
// Overlay, Run and Accepts compare against these spellings, and writes kept by an earlier run
// carry them too, so changing one would make Accepts turn such writes down.
constexpr const char* kRemoveWrite = "remove";
constexpr const char* kCopyWrite = "copy";

// Widens int to 64 bits and float to double. Both are exact, so AsValue gets the same value back.
StoreFileQueue::Param AsParam(const SettingValue& value) {
  return std::visit(
      [](const auto& v) -> StoreFileQueue::Param {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) {
          return int64_t{v};
        } else if constexpr (std::is_same_v<T, float>) {
          return static_cast<double>(v);
        } else {
          return v;
        }
      },
      value);
}

// A kept value as this table holds it; nothing for one it cannot hold.
std::optional<SettingValue> AsValue(const StoreFileQueue::Param& param) {
  if (const auto* n = std::get_if<int64_t>(&param)) {
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
      return std::nullopt;
    return SettingValue(static_cast<int>(*n));
  }
  if (const auto* d = std::get_if<double>(&param)) return SettingValue(static_cast<float>(*d));
  return SettingValue(std::get<std::string>(param));
}

// std::get throws if the parameter is not a text, so the write must have the shape that Accepts
// tests for.
const std::string& Key(const StoreFileQueue::Write& write, size_t index = 0) {
  return std::get<std::string>(write.params[index]);
}

}  // namespace

// The hooks capture `this`, so the file is opened in the body, once every member has been
// constructed.
SettingsTable::SettingsTable(const fs::path& folder)
    : file_(folder / kFileName,
            StoreFile::Kind{"Settings", kApplicationId, kSchema,
                            [this](sqlite3* db) { return Prepare(db); }, [this] { Finalize(); },
                            "settings", "starting from first-launch values",
                            "progress will not be saved this session", kReadWaitMs}),
      queue_(file_, Accepts) {
  if (!file_.Open()) KeepInMemory(file_.why());
  // What an earlier run could not store comes before anything of this one.
  queue_.Load([this](const Kept& write) { Overlay(write); });
  // Has to follow Load: Retry clears the overlay once the kept writes are stored or lost, and
  // leaves it in place for reads while the file is still locked.
  Retry();
}

SettingsTable::~SettingsTable() {
  if (!queue_.empty()) {
    // The usual attempt gives way to a lock at once; here it is worth waiting, as there is no
    // later write to trigger another try.
    Retry(kPatienceMs);
    queue_.Leave();
  }
  file_.Close();
}

// Stops at the first statement that fails and returns its code. Those already prepared stay in
// their members until Finalize.
int SettingsTable::Prepare(sqlite3* db) {
  const std::pair<const char*, sqlite3_stmt**> statements[] = {{kSelect, &select_},
                                                               {kUpsert, &upsert_},
                                                               {kRemove, &remove_},
                                                               {kCopy, &copy_},
                                                               {kAll, &all_}};
  for (const auto& [sql, statement] : statements) {
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

void SettingsTable::Finalize() {
  // Finalizing a null statement does nothing, so this also works after a Prepare that stopped
  // halfway. The pointers are set to null because Read and All test them before use.
  for (sqlite3_stmt** statement : {&select_, &upsert_, &remove_, &copy_, &all_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
}

void SettingsTable::KeepInMemory(const std::string& why) {
  // The cache describes the database being left, so later reads must ask the one that takes its
  // place.
  readCache_.clear();
  file_.KeepInMemory(why);
}

// Returns a modifiable entry even though the method is const, because callers set its `reported`
// and `kept` marks. An absent key is cached as well, so asking for it again does not touch the
// file. When nothing could be read the result is the shared `unread_`, which the next such read
// overwrites.
SettingsTable::Stored& SettingsTable::Read(std::string_view key) const {
  if (auto waiting = overlay_.find(key); waiting != overlay_.end()) return waiting->second;
  if (auto cached = readCache_.find(key); cached != readCache_.end()) return cached->second;
  unread_ = Stored{};
  if (!select_) return unread_;
  StatementUse use(select_);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Warn("Settings: could not read " + Quoted(key) + " (" + sqlite3_errmsg(file_.db()) + ")");
    return unread_;  // not kept: the next read asks the file again
  }
  Stored stored;
  if (rc == SQLITE_ROW) {
    stored.present = true;
    ReadColumn(select_, 0, stored.value, stored.shown);
  }
  return readCache_.insert_or_assign(std::string(key), std::move(stored)).first->second;
}

// The kind must match exactly: an integer 2 read through GetFloat gives the default, with no
// conversion. The first mismatch sets `reported`, which limits the warning to one per entry and
// also tells Write to copy the old value before replacing it. So after GetInt has met the text
// "loud", SetInt first saves "loud" under another name.
template <typename T>
T SettingsTable::Get(std::string_view key, T defaultValue, const char* kind) const {
  Stored& stored = Read(key);
  if (!stored.present) return defaultValue;
  if (stored.value)
    if (const T* value = std::get_if<T>(&*stored.value)) return *value;
  if (!stored.reported) {
    stored.reported = true;
    Warn("Settings: " + Quoted(key) + " holds " + stored.shown + ", not " + kind + "; reading " +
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
    Warn("Settings: not writing " + Quoted(key) + ": NaN is not a storable float");
    return;
  }
  Write(key, value);
}

void SettingsTable::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void SettingsTable::Set(std::string_view key, const SettingValue& value) {
  // Floats go through SetFloat for its NaN check.
  if (const float* f = std::get_if<float>(&value)) return SetFloat(key, *f);
  Write(key, value);
}

bool SettingsTable::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return true;
  // The error is recorded right away, because the next call on the connection, such as the
  // rollback, replaces it.
  rc_ = rc;
  error_ = sqlite3_errmsg(file_.db());
  errno_ = sqlite3_system_errno(file_.db());
  return false;
}

bool SettingsTable::Exec(const char* sql) {
  const int rc = sqlite3_exec(file_.db(), sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  rc_ = rc;
  error_ = sqlite3_errmsg(file_.db());
  errno_ = sqlite3_system_errno(file_.db());
  return false;
}

// Runs `step` in a transaction of its own, or inside the open one when `batchDepth_` is above
// zero. After a failure it rolls back and then gives up, reports busy, or moves to memory and goes
// round again. A step can therefore run more than once and must bear repeating.
bool SettingsTable::Transact(const std::string& what, const std::function<bool()>& step) {
  if (!file_.db()) return false;
  if (batchDepth_ > 0) {
    // Once a nested step has failed, the later ones of the same transaction are skipped.
    failed_ = failed_ || !step();
    return !failed_;
  }
  for (;;) {
    failed_ = false;
    heard_.clear();
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows up before `step`
    // has run.
    if (Exec("BEGIN IMMEDIATE")) {
      ++batchDepth_;
      failed_ = !step();
      --batchDepth_;
      if (!failed_ && Exec("COMMIT")) {
        // The listener is called only after the commit, and from a local list, because it may
        // write settings itself and so refill `heard_`.
        std::vector<Entry> heard = std::move(heard_);
        heard_.clear();
        if (listener_)
          for (const Entry& entry : heard) listener_(entry.key, entry.value);
        return true;
      }
    }
    const int rc = rc_;
    const std::string error = file_.WriteFailure(rc, error_, errno_);
    sqlite3_exec(file_.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    // Steps update the cache as they go, so after a rollback it may hold values that the file does
    // not.
    readCache_.clear();
    heard_.clear();
    if (IsBusy(rc)) {
      busy_ = true;  // the caller keeps the write for later
      return false;
    }
    if (!file_.saving()) {
      Warn("Settings: could not write " + what + " (" + error + ")");
      return false;
    }
    // The disk failed us (full, read-only, gone): go on in memory with what was committed.
    KeepInMemory("cannot write " + path().string() + " (" + error + ")");
    if (!file_.db()) return false;
  }
}

void SettingsTable::Write(std::string_view key, const SettingValue& value) {
  // With older writes still queued this one must wait behind them; stored at once, it would be
  // overwritten when they are replayed.
  if (Waits()) return Wait(key, value);
  Attempt(Quoted(key), [&] {
    // A value the game could not read is kept before it is replaced.
    const Stored& old = Read(key);
    // `reported` stands for a value that is fine in itself but was read as the wrong kind. `kept`
    // prevents a second copy of the same value.
    if (old.present && (!old.value || old.reported) && !old.kept) {
      const std::string kept = KeepCopy(key);
      if (kept.empty()) return false;
      Warn("Settings: kept the unreadable " + Quoted(key) + " under " + Quoted(kept));
    }
    return Upsert(key, value);
  });
  if (busy_) Wait(key, value);
}

bool SettingsTable::Upsert(std::string_view key, const SettingValue& value) {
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
  // The fresh entry has its marks cleared: the new value is readable and has not been copied.
  readCache_.insert_or_assign(std::string(key), Stored{true, value, Shown(value), false, false});
  // Only this method adds to `heard_`, so the listener is not told of removals or copies.
  heard_.push_back({std::string(key), value});
  return true;
}

bool SettingsTable::Remove(std::string_view key) {
  StatementUse use(remove_);
  BindText(remove_, 1, key);
  if (!Step(remove_)) return false;
  readCache_.insert_or_assign(std::string(key), Stored{});
  return true;
}

bool SettingsTable::Copy(std::string_view key, std::string_view name) {
  StatementUse use(copy_);
  BindText(copy_, 1, key);
  BindText(copy_, 2, name);
  if (!Step(copy_)) return false;
  // KeepCopy's search for a free name has cached this name as absent; without the erase, reads
  // would go on missing the new copy.
  readCache_.erase(std::string(name));
  Read(key).kept = true;
  return true;
}

// Returns the name of the copy, or "" if the key is absent or the copy failed. The first copy of
// "hp" is "hp_DAMAGED", the next "hp_DAMAGED_2". HasKey also sees the overlay, so names of copies
// still waiting count as taken. For a waiting copy the name is returned before the file holds it.
std::string SettingsTable::KeepCopy(std::string_view key) {
  if (!HasKey(key)) return "";
  std::string name;
  for (int n = 1;; ++n) {
    name = std::string(key) + "_DAMAGED" + (n > 1 ? "_" + std::to_string(n) : "");
    if (!HasKey(name)) break;
  }
  if (Waits()) {
    WaitForCopy(key, name);
    return name;
  }
  const bool copied = Attempt("a copy of " + Quoted(key), [&] { return Copy(key, name); });
  if (busy_) WaitForCopy(key, name);
  return copied || busy_ ? name : "";
}

void SettingsTable::Batch(const std::function<void()>& writes) {
  // A batch inside another one simply adds its writes to the outer one.
  if (batchDepth_ > 0 || gathering_) return writes();
  if (!Waits()) {
    // Tells a refused lock from a callback that has already run: `writes` is called again for
    // gathering only if it never started.
    bool ran = false;
    Attempt("a batch of settings", [&] {
      ran = true;
      writes();
      return true;
    });
    if (!busy_ || ran) return;
  }
  // The batch waits whole, as one transaction of its own.
  gathered_.clear();
  // While this is set, Waits answers true and Retry does nothing, so each write made by the
  // callback lands in `gathered_`.
  gathering_ = true;
  writes();
  gathering_ = false;
  if (!gathered_.empty()) queue_.Keep(std::exchange(gathered_, {}));
}

void SettingsTable::DeleteKey(std::string_view key) {
  if (Waits()) return Keep({kRemoveWrite, {std::string(key)}});
  Attempt(Quoted(key), [&] { return Remove(key); });
  if (busy_) Keep({kRemoveWrite, {std::string(key)}});
}

bool SettingsTable::Attempt(const std::string& what, const std::function<bool()>& step,
                            int waitMs) {
  busy_ = false;
  if (file_.db()) sqlite3_busy_timeout(file_.db(), waitMs);
  const bool done = Transact(what, step);
  // The connection is fetched anew, since Transact may have moved the table to memory. The timeout
  // belongs to the connection, so the longer one for reads has to be put back.
  if (file_.db()) sqlite3_busy_timeout(file_.db(), kReadWaitMs);
  return done;
}

// Inside an open transaction the lock is already held, so nothing waits. Otherwise the queue gets
// a chance to drain first. If it held a=1 and a=2 went straight to the file, the later replay
// would bring back a=1.
bool SettingsTable::Waits() {
  if (gathering_) return true;
  if (batchDepth_ > 0) return false;
  Retry();
  return !queue_.empty();
}

void SettingsTable::Keep(Kept write) {
  if (!announced_) {
    announced_ = true;
    Warn("Settings: " + path().string() +
         " is locked by another program; writes wait in memory until it is free");
  }
  // Done for gathered writes too, so that the rest of a batch reads what it has just written.
  Overlay(write);
  if (gathering_)
    gathered_.push_back(std::move(write));
  else
    queue_.Keep({std::move(write)});
}

void SettingsTable::Overlay(const Kept& write) {
  if (write.statement == kUpsertWrite) {
    // The dereference relies on Accepts having turned down upserts whose value does not convert.
    const SettingValue value = *AsValue(write.params[1]);
    overlay_.insert_or_assign(Key(write), Stored{true, value, Shown(value), false, false});
  } else if (write.statement == kRemoveWrite) {
    overlay_.insert_or_assign(Key(write), Stored{});
  } else {
    // Takes the source as it stands now, so a copy has to come before the upsert that replaces its
    // source. For a damaged "a" set to 5, the overlay ends with the old content under "a_DAMAGED"
    // and 5 under "a".
    Stored copy = Read(Key(write));
    copy.reported = copy.kept = false;
    Read(Key(write)).kept = true;
    overlay_.insert_or_assign(Key(write, 1), std::move(copy));
  }
}

bool SettingsTable::Run(const Kept& write) {
  if (write.statement == kUpsertWrite) return Upsert(Key(write), *AsValue(write.params[1]));
  if (write.statement == kRemoveWrite) return Remove(Key(write));
  return Copy(Key(write), Key(write, 1));
}

// The size is tested first, so `text` never indexes past the end. An integer outside the int range
// is refused here, which is what lets Run and Overlay dereference AsValue.
bool SettingsTable::Accepts(const Kept& write) {
  const auto& params = write.params;
  auto text = [&](size_t i) { return std::holds_alternative<std::string>(params[i]); };
  if (write.statement == kUpsertWrite)
    return params.size() == 2 && text(0) && AsValue(params[1]).has_value();
  if (write.statement == kRemoveWrite) return params.size() == 1 && text(0);
  if (write.statement == kCopyWrite) return params.size() == 2 && text(0) && text(1);
  return false;
}

void SettingsTable::Wait(std::string_view key, const SettingValue& value) {
  // A value the game could not read is kept before it is replaced, as when written at once.
  const Stored& old = Read(key);
  if (old.present && (!old.value || old.reported) && !old.kept) {
    const std::string kept = KeepCopy(key);
    Warn("Settings: kept the unreadable " + Quoted(key) + " under " + Quoted(kept));
  }
  Keep({kUpsertWrite, {std::string(key), AsParam(value)}});
}

void SettingsTable::WaitForCopy(std::string_view key, const std::string& name) {
  Keep({kCopyWrite, {std::string(key), name}});
}

void SettingsTable::Retry(int waitMs) {
  if (queue_.empty() || gathering_ || batchDepth_ > 0) return;
  const size_t count = queue_.size();
  // All waiting writes go in one transaction. The queue is told the outcome only after Attempt
  // returns, since the step may have to run again on the in-memory database.
  const bool stored = Attempt(
      "the settings that waited",
      [this] { return queue_.Apply([this](const Kept& write) { return Run(write); }); }, waitMs);
  // Still locked: queue and overlay stay as they are for the next try.
  if (busy_) return;
  if (stored) {
    queue_.Applied();
  } else {
    Warn("Settings: " + std::to_string(count) + " write(s) that waited for " + path().string() +
         " are lost");
    queue_.Drop();
  }
  // Stored or lost, the waiting values no longer stand in front of the file's.
  overlay_.clear();
  announced_ = false;
  if (stored)
    Log("Settings: " + path().string() + " is free again; the writes that waited are stored");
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
    // Rows whose value is none of the table's kinds are left out without a warning; Get reports
    // them when they are read by key.
    if (value) entries.push_back({Text(all_, 0), std::move(*value)});
  }
  if (rc != SQLITE_DONE)
    Warn(std::string("Settings: could not list the table (") + sqlite3_errmsg(file_.db()) + ")");
  if (overlay_.empty()) return entries;
  // Writes still waiting for the file are what the game sees.
  std::map<std::string, SettingValue, std::less<>> merged;
  // The map sorts by bytes, as ORDER BY does under SQLite's default collation, so the list has the
  // same order with or without waiting writes.
  for (Entry& entry : entries) merged.insert_or_assign(entry.key, std::move(entry.value));
  for (const auto& [key, stored] : overlay_) {
    if (stored.present && stored.value)
      merged.insert_or_assign(key, *stored.value);
    else
      merged.erase(key);
  }
  entries.clear();
  for (auto& [key, value] : merged) entries.push_back({key, std::move(value)});
  return entries;
}

}  // namespace eg
