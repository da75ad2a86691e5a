/*
 * Wraps an SQLite connection and its prepared statements. Open checks that a file is sound and
 * belongs to this application before it changes anything in it, then sets the journaling and
 * creates the schema in a new file; OpenInMemory needs only the schema. Statements come from
 * Prepare, are bound, and then run with Step for rows or Run for writes. Failures while opening go
 * through Fail, which closes the connection, while later ones are logged.
 */
#include "services/SqliteStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace {

// Another copy of the game holding the write lock gets this long to finish.
constexpr int kBusyTimeoutMs = 1000;

// Runs a statement yielding at most one row; gives its first column as text.
int QueryOne(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  const auto* text =
      rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : nullptr;
  // The text belongs to the statement and is gone after finalize, so it is copied first. No row
  // and a NULL both give an empty string.
  out = text ? text : "";
  // A row and a finished statement both count as success; other codes are passed on as they are.
  rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
  sqlite3_finalize(statement);
  return rc;
}

}  // namespace

SqliteStore::Statement::~Statement() {
  // Finalizing a null pointer does nothing, so moved-from and empty statements need no test.
  sqlite3_finalize(statement_);
}

SqliteStore::Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStore::Statement& SqliteStore::Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

SqliteStore::Statement& SqliteStore::Statement::Bind(int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would store as NULL.
  sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                      SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

SqliteStore::Statement& SqliteStore::Statement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqliteStore::Statement& SqliteStore::Statement::Bind(int index, double value) {
  sqlite3_bind_double(statement_, index, value);
  return *this;
}

// On true the statement stays on its row for Int and Text to read. At the end or on an error it is
// reset, so it can be bound again; the false result is the same for both, and only the log tells
// them apart.
bool SqliteStore::Statement::Step() {
  if (!statement_) return false;
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    eg::Log(std::string("Store: a query failed (") + sqlite3_errmsg(sqlite3_db_handle(statement_)) +
            ")");
  Reset();
  return false;
}

// Success means the statement ran to its end. One that yields a row counts as failed here, so
// queries belong in Step.
bool SqliteStore::Statement::Run() {
  if (!statement_) return false;
  const int rc = sqlite3_step(statement_);
  if (rc != SQLITE_DONE)
    eg::Log(std::string("Store: a write failed (") + sqlite3_errmsg(sqlite3_db_handle(statement_)) +
            ")");
  // The bindings are cleared along with the reset, so each run has to bind its values anew; a
  // parameter left out is NULL, not the value of the last run.
  Reset();
  return rc == SQLITE_DONE;
}

int64_t SqliteStore::Statement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteStore::Statement::Text(int column) const {
  // The text is fetched before its byte count, because fetching may convert the value and change
  // its length. Using the count keeps text with embedded zero bytes whole.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string();
}

void SqliteStore::Statement::Reset() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

SqliteStore::~SqliteStore() {
  Close();
}

// The reason arrives as a string of its own, since SQLite's message belongs to the connection that
// Close lets go.
bool SqliteStore::Fail(std::string& error, std::string reason) {
  error = std::move(reason);
  Close();
  return false;
}

bool SqliteStore::Open(const std::filesystem::path& file, int32_t applicationId,
                       std::string_view schema, std::string& error) {
  Close();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return Fail(error, "cannot create the folder: " + ec.message());
  if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK)
    return Fail(error, db_ ? sqlite3_errmsg(db_) : "out of memory");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A file that proves not to be ours is left exactly as found: no checkpoint on close.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string answer;
  if (QueryOne(db_, "PRAGMA quick_check", answer) != SQLITE_OK || answer != "ok")
    return Fail(error, "the file is damaged or not a database (" + LastError() + ")");
  if (QueryOne(db_, "PRAGMA application_id", answer) != SQLITE_OK) return Fail(error, LastError());
  const bool ours = answer == std::to_string(applicationId);
  // Tells a new file from a foreign one. A new file has no matching id and 0 schema entries and is
  // accepted; one with another id and, say, 3 entries is refused. A matching id is accepted
  // whatever the count.
  if (QueryOne(db_, "SELECT count(*) FROM sqlite_schema", answer) != SQLITE_OK)
    return Fail(error, LastError());
  if (!ours && answer != "0") return Fail(error, "it holds another program's tables");

  // Switching to WAL writes to the file, so it has to wait until the ownership test has passed.
  // SQLite answers with the mode really in force, which is why the text is compared as well.
  if (QueryOne(db_, "PRAGMA journal_mode=WAL", answer) != SQLITE_OK || answer != "wal")
    return Fail(error, "the folder does not support WAL journaling");
  // FULL syncs the WAL at every commit: even a power cut keeps the last write.
  if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(error, LastError());
  if (!ours) {
    // The id and the tables are committed together, so an interrupted creation leaves neither and
    // the next Open sees a new file again. COMMIT is appended directly, so the schema's last
    // statement must end with a semicolon.
    const std::string create = "BEGIN; PRAGMA application_id = " + std::to_string(applicationId) +
                               "; " + std::string(schema) + " COMMIT;";
    if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return Fail(error, LastError());
  }
  // The file is now known to be ours, so closing may checkpoint the WAL into it again.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  inMemory_ = false;
  return true;
}

bool SqliteStore::OpenInMemory(std::string_view schema, std::string& error) {
  Close();
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    return Fail(error, "out of memory");
  // The view need not end in a zero byte, which sqlite3_exec requires, hence the copy.
  if (sqlite3_exec(db_, std::string(schema).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(error, LastError());
  inMemory_ = true;
  return true;
}

SqliteStore::Statement SqliteStore::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // The length is passed along, so the SQL need not be zero-terminated. After a failure the empty
  // Statement makes Step and Run return false.
  if (!db_ || sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                 SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    eg::Log("Store: cannot prepare a statement (" + LastError() + ")");
    return Statement();
  }
  return Statement(statement);
}

std::string SqliteStore::LastError() const {
  return db_ ? sqlite3_errmsg(db_) : "no database open";
}

void SqliteStore::Close() {
  sqlite3_close_v2(db_);  // statements still alive keep it until they are finalized
  // Cleared so that a second Close is harmless and Prepare can tell that no database is open.
  db_ = nullptr;
}
