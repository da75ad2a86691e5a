#include "services/SqliteStore.h"

#include <sqlite3.h>

#include <utility>

#include "engine/Log.h"

namespace {

bool IsBusy(int rc) {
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

SqliteStore::Outcome SqliteStore::Statement::Write() {
  if (!statement_) return Outcome::Failed;
  const int rc = sqlite3_step(statement_);
  Reset();
  if (rc == SQLITE_DONE) return Outcome::Done;
  if (IsBusy(rc)) return Outcome::Busy;
  eg::Warn(std::string("Store: a write failed (") + sqlite3_errmsg(sqlite3_db_handle(statement_)) +
           ")");
  return Outcome::Failed;
}

int64_t SqliteStore::Statement::Changes() const {
  return statement_ ? sqlite3_changes64(sqlite3_db_handle(statement_)) : 0;
}

int64_t SqliteStore::Statement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteStore::Statement::Text(int column) const {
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

bool SqliteStore::Opened(bool ok, std::string& error) {
  if (ok) return true;
  error = file_->why();
  file_.reset();
  return false;
}

void SqliteStore::Make(const std::filesystem::path& file) {
  Close();
  eg::StoreFile::Kind kind = layout_.kind;
  kind.prepare = [this](sqlite3*) { return Prepare(); };
  kind.release = [this] {
    for (auto& [statement, sql] : layout_.statements) *statement = Statement();
  };
  file_ = std::make_unique<eg::StoreFile>(file, std::move(kind));
}

int SqliteStore::Prepare() {
  for (auto& [statement, sql] : layout_.statements) {
    sqlite3_finalize(std::exchange(statement->statement_, nullptr));
    const int rc = sqlite3_prepare_v3(file_->db(), sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement->statement_, nullptr);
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

SqliteStore::Outcome SqliteStore::Try(const std::function<Outcome()>& write, int waitMs) {
  // A busy file never holds up a frame: the write waits its turn instead. Reads keep the
  // kind's patience.
  sqlite3_busy_timeout(file_->db(), waitMs);
  const Outcome outcome = write();
  sqlite3_busy_timeout(file_->db(), layout_.kind.busyTimeoutMs);
  return outcome;
}

bool SqliteStore::Write(std::function<Outcome()> write) {
  if (!isOpen()) return false;
  if (!waiting_.empty()) {
    waiting_.push_back(std::move(write));
    Retry();
    return true;
  }
  const Outcome outcome = Try(write, 0);
  if (outcome == Outcome::Busy) waiting_.push_back(std::move(write));
  return outcome != Outcome::Failed;
}

void SqliteStore::Retry(int waitMs) {
  while (!waiting_.empty() && isOpen()) {
    if (Try(waiting_.front(), waitMs) == Outcome::Busy) return;
    waiting_.pop_front();  // done, or failed and logged: either way not tried again
  }
}

void SqliteStore::Close(std::chrono::milliseconds patience) {
  if (!file_) return;
  if (!waiting_.empty() && isOpen()) Retry(static_cast<int>(patience.count()));
  if (!waiting_.empty())
    eg::Warn("Store: " + std::to_string(waiting_.size()) + " write(s) to " +
             file_->path().string() + " are lost: another program kept the file locked");
  waiting_.clear();
  file_.reset();
}
