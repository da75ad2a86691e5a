/*
 * Runs a store's named SQL statements against one SQLite file and queues the writes that find it
 * locked. Make builds the file and its queue, the Open methods connect them, and Opened loads the
 * pending writes and tries them at once. Run then executes a write directly or lines it up behind
 * those waiting, and Retry, which the owner calls again later, stores the whole queue in one
 * transaction. The statements belong to the connection, so they are prepared and released through
 * hooks given to the file.
 */
#include "services/SqliteStore.h"

#include <sqlite3.h>

#include <utility>
#include <variant>

#include "engine/Log.h"

namespace {

bool IsBusy(int rc) {
  // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

SqliteStore::Statement::~Statement() {
  sqlite3_finalize(statement_);
}

SqliteStore::Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStore::Statement& SqliteStore::Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The old handle is finalized before the new one is taken, or it would leak. The source is
    // left null, so a handle has one owner.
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

SqliteStore::Statement& SqliteStore::Statement::Bind(int index,
                                                     const eg::StoreFileQueue::Param& value) {
  if (const auto* text = std::get_if<std::string>(&value))
    return Bind(index, std::string_view(*text));
  if (const auto* number = std::get_if<int64_t>(&value)) return Bind(index, *number);
  return Bind(index, std::get<double>(value));
}

// True leaves the statement on a row for Int and Text to read. The end of the rows and an error
// both reset it and return false, so a caller can loop until false and bind afresh.
bool SqliteStore::Statement::Step() {
  if (!statement_) return false;
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    eg::Warn(std::string("Store: a query failed (") +
             sqlite3_errmsg(sqlite3_db_handle(statement_)) + ")");
  Reset();
  return false;
}

// Busy is returned without a warning because the caller can queue the write. A statement that
// returns a row counts as failed, since only SQLITE_DONE is success.
SqliteStore::Outcome SqliteStore::Statement::Write() {
  if (!statement_) return Outcome::Failed;
  const int rc = sqlite3_step(statement_);
  // The reset would leave neither the code nor the system's error behind.
  failedRc_ = rc;
  failedErrno_ = sqlite3_system_errno(sqlite3_db_handle(statement_));
  Reset();
  if (rc == SQLITE_DONE) return Outcome::Done;
  if (IsBusy(rc)) return Outcome::Busy;
  eg::Warn(std::string("Store: a write failed (") + sqlite3_errmsg(sqlite3_db_handle(statement_)) +
           ")");
  return Outcome::Failed;
}

// SQLite counts changes per connection, not per statement, so read this right after the write it
// is about.
int64_t SqliteStore::Statement::Changes() const {
  return statement_ ? sqlite3_changes64(sqlite3_db_handle(statement_)) : 0;
}

int64_t SqliteStore::Statement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteStore::Statement::Text(int column) const {
  // The text is fetched before its byte count because fetching may convert the value to UTF-8 and
  // change its length. A NULL column gives an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string();
}

void SqliteStore::Statement::Reset() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  // sqlite3_reset keeps the bound values; without this line a parameter left unbound next time
  // would reuse an old one.
  sqlite3_clear_bindings(statement_);
}

SqliteStore::~SqliteStore() {
  Close();
}

bool SqliteStore::Opened(bool ok, std::string& error) {
  if (!ok) {
    // The reason has to be read before file_ is destroyed. The queue goes first because it was
    // built on the file.
    error = file_->why();
    queue_.reset();
    file_.reset();
    return false;
  }
  queue_->Load();
  Retry();
  return true;
}

void SqliteStore::Make(const std::filesystem::path& file) {
  Close();
  // A copy, so the hooks are added without touching layout_. They capture this, so the store must
  // stay at the same address while the file exists.
  eg::StoreFile::Kind kind = layout_.kind;
  kind.prepare = [this](sqlite3*) { return Prepare(); };
  kind.release = [this] {
    for (Named& named : layout_.statements) *named.statement = Statement();
  };
  file_ = std::make_unique<eg::StoreFile>(file, std::move(kind));
  // Only the store's own statements that write, with every parameter given, come back from
  // the pending file.
  queue_ = std::make_unique<eg::StoreFileQueue>(*file_, [this](const Write& write) {
    for (const Named& named : layout_.statements) {
      sqlite3_stmt* statement = named.statement->statement_;
      if (named.name == write.statement && statement)
        return sqlite3_stmt_readonly(statement) == 0 &&
               sqlite3_bind_parameter_count(statement) == static_cast<int>(write.params.size());
    }
    return false;
  });
}

int SqliteStore::Prepare() {
  for (Named& named : layout_.statements) {
    Statement& statement = *named.statement;
    // Prepare may meet statements from an earlier connection; they are finalized first so their
    // handles are not lost.
    sqlite3_finalize(std::exchange(statement.statement_, nullptr));
    const int rc =
        sqlite3_prepare_v3(file_->db(), named.sql.data(), static_cast<int>(named.sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement.statement_, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

bool SqliteStore::Open(const std::filesystem::path& file, std::string& error) {
  Make(file);
  return Opened(file_->Open(), error);
}

bool SqliteStore::OpenInMemory(std::string& error) {
  Make({});
  return Opened(file_->OpenInMemory(), error);
}

bool SqliteStore::OpenForReading(const std::filesystem::path& file, std::string& error) {
  Make(file);
  return Opened(file_->OpenForReading(), error);
}

std::string SqliteStore::LastError() const {
  return isOpen() ? sqlite3_errmsg(file_->db()) : "no database open";
}

SqliteStore::Statement* SqliteStore::Bound(const Write& write) {
  for (Named& named : layout_.statements) {
    if (named.name != write.statement) continue;
    for (size_t i = 0; i < write.params.size(); ++i)
      named.statement->Bind(static_cast<int>(i + 1), write.params[i]);
    return named.statement;
  }
  return nullptr;
}

bool SqliteStore::Run(const Write& write) {
  if (!isOpen()) return false;
  // Older writes go first. If "A" for some property were still waiting and "B" were written
  // directly, the later replay would put "A" back over it.
  if (!queue_->empty()) {
    queue_->Keep({write});
    Retry();
    return true;
  }
  Statement* statement = Bound(write);
  if (!statement) return false;
  // A busy file never holds up a frame: the write waits its turn instead. Reads keep the
  // kind's patience.
  sqlite3_busy_timeout(file_->db(), 0);
  const Outcome outcome = statement->Write();
  // Restored straight after the write, so that the following reads wait for a lock as configured.
  sqlite3_busy_timeout(file_->db(), layout_.kind.busyTimeoutMs);
  if (outcome == Outcome::Busy) queue_->Keep({write});
  if (outcome == Outcome::Failed) LeaveIfUnwritable(*statement);
  return outcome != Outcome::Failed;
}

void SqliteStore::LeaveIfUnwritable(const Statement& failed) {
  // Uses the code saved by Write. SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR,
  // so it counts; a constraint error concerns the write and not the file, and changes nothing
  // here.
  const int rc = failed.failedRc_;
  const int primary = rc & 0xff;
  if (!file_->saving() || (primary != SQLITE_FULL && primary != SQLITE_IOERR &&
                           primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN))
    return;
  // The disk filled or the file went read-only after a good opening: what it holds stays
  // readable, and the store says from now on that nothing reaches it.
  file_->KeepInMemory("cannot write " + file_->path().string() + " (" +
                      file_->WriteFailure(rc, sqlite3_errstr(rc), failed.failedErrno_) + ")");
}

void SqliteStore::Retry(int waitMs) {
  if (!queue_ || queue_->empty() || !isOpen()) return;
  sqlite3* db = file_->db();
  sqlite3_busy_timeout(db, waitMs);
  // IMMEDIATE asks for the write lock before any queued write runs. If another connection holds
  // it, the queue stays as it is for the next call.
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, layout_.kind.busyTimeoutMs);
  if (IsBusy(rc)) return;
  // All or nothing: COMMIT runs only when each queued write succeeded, and the queue is told only
  // after the commit.
  const bool stored = rc == SQLITE_OK && queue_->Apply([this](const Write& write) {
    Statement* statement = Bound(write);
    return statement && statement->Write() == Outcome::Done;
  }) && (rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK;
  if (stored) {
    queue_->Applied();
    return;
  }
  // rc is still SQLITE_OK when a queued write failed rather than BEGIN or COMMIT; the connection's
  // error is used then. It is read before ROLLBACK, which sets a result of its own.
  const std::string why = file_->WriteFailure(rc == SQLITE_OK ? sqlite3_errcode(db) : rc);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  eg::Warn(layout_.kind.label + ": " + std::to_string(queue_->size()) +
           " write(s) that waited for " + file_->path().string() + " could not be stored (" + why +
           ")");
  queue_->Drop();
}

void SqliteStore::Close(std::chrono::milliseconds patience) {
  if (!file_) return;
  if (queue_ && !queue_->empty()) {
    // The last try may wait for the lock as long as patience allows, unlike the writes made during
    // a frame.
    Retry(static_cast<int>(patience.count()));
    queue_->Leave();
  }
  // The queue refers to the file, so it is destroyed first. With both pointers null, a second
  // Close does nothing.
  queue_.reset();
  file_.reset();
}
