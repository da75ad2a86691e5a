#include "engine/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/Log.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
// A connection outside the game holding the write lock gets this long to finish.
constexpr int kBusyTimeoutMs = 1000;

// Runs a statement that yields at most one row and gives its first column as text ("" when
// there is no row). Returns the SQLite result code.
int QueryOne(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  const auto* text =
      rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : nullptr;
  out = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0)))
             : std::string();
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

constexpr const char* kMovedCompanions[] = {"-wal", "-shm"};

// Moves `file` and its -wal and -shm companions to the first free "<file>.damaged-<N>", so
// SQLite could still open the pair for a look at what was in it.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
  fs::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, ".damaged-" + std::to_string(n));
    bool taken = fs::exists(target, ec);
    for (const char* companion : kMovedCompanions) {
      taken = taken || fs::exists(WithSuffix(target, companion), ec);
    }
    if (!taken) break;
  }
  fs::rename(file, target, ec);
  if (ec) return target;
  for (const char* companion : kMovedCompanions) {
    const fs::path from = WithSuffix(file, companion);
    if (fs::exists(from, ec)) fs::rename(from, WithSuffix(target, companion), ec);
    if (ec) return target;
  }
  return target;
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

StoreFile::StoreFile(fs::path file, Kind kind) : path_(std::move(file)), kind_(std::move(kind)) {}

StoreFile::~StoreFile() {
  Close();
  Unlock();
}

std::vector<fs::path> StoreFile::Companions(const fs::path& file) {
  return {WithSuffix(file, "-wal"), WithSuffix(file, "-shm"), WithSuffix(file, ".lock")};
}

bool StoreFile::Open() {
  const std::string name = path_.string();
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  if (ec) {
    why_ = "cannot create the folder of " + name + " (" + ec.message() + ")";
    return false;
  }
  if (!Lock()) {
    heldByAnotherCopy_ = true;
    why_ = name + " is in use by another copy of the game";
    return false;
  }
  OpenResult result = Connect(name, Access::ReadWrite);
  if (!result.ok && result.damaged) {
    Close();
    const fs::path aside = MoveAside(path_, ec);
    if (ec) {
      why_ = name + " is damaged (" + result.reason + ") and could not be moved aside to " +
             aside.string() + " (" + ec.message() + ")";
      return false;
    }
    Log(kind_.label + ": " + name + " is damaged (" + result.reason + "); moved aside to " +
        aside.string() + "; " + kind_.fresh);
    result = Connect(name, Access::ReadWrite);
  }
  if (result.ok) {
    saving_ = true;
    return true;
  }
  Close();
  why_ = "cannot write " + name + " (" + result.reason + ")";
  return false;
}

// A lock file beside the store rather than a lock on the store itself: closing any descriptor
// of the store's file would drop SQLite's own locks on it.
bool StoreFile::Lock() {
  const fs::path lockPath = WithSuffix(path_, ".lock");
  lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder: nobody can write there, but an existing lock still tells of a copy.
  if (lockFd_ < 0) lockFd_ = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (lockFd_ < 0) return true;
  if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  const bool held = errno == EWOULDBLOCK;
  Unlock();
  return !held;
}

void StoreFile::Unlock() {
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
}

void StoreFile::KeepInMemory(const std::string& why) {
  Close();
  saving_ = false;
  // The stored values are read through a connection that writes nothing; an immutable one
  // reads a WAL file whose companions cannot be made in a read-only folder.
  sqlite3* source = nullptr;
  std::error_code ec;
  if (fs::exists(path_, ec)) {
    for (Access access : {Access::ReadOnly, Access::ReadOnlyImmutable}) {
      const OpenResult result = Connect(path_.string(), access);
      if (result.ok) {
        Release(/*keepConnection=*/true);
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
    Log(kind_.label + ": " + why + "; cannot keep " + kind_.what + " even in memory (" +
        result.reason + "); every read gives its default");
    return;
  }
  Log(kind_.label + ": " + why +
      (copied ? "; the stored values are read, but " + kind_.unsaved
              : "; " + kind_.fresh + ", and " + kind_.unsaved));
}

StoreFile::OpenResult StoreFile::Connect(const std::string& filename, Access access) {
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

StoreFile::OpenResult StoreFile::Adopt(const std::string& filename, Access access) {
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
  const bool ours = answer == std::to_string(kind_.applicationId);
  if ((rc = QueryOne(db_, "SELECT count(*) FROM sqlite_schema", answer)) != SQLITE_OK) {
    return fail(rc);
  }
  if (!ours && answer != "0") return {false, true, "it holds another program's tables"};
  const bool readOnly = access == Access::ReadOnly || access == Access::ReadOnlyImmutable;
  // An empty file read without writing is an empty store.
  if (readOnly) return {true, false, ""};

  // Preparing checks an existing store's tables; an empty database gets its tables first.
  auto prepare = [this] {
    prepared_ = true;
    return kind_.prepare(db_);
  };
  if (ours && (rc = prepare()) != SQLITE_OK) return fail(rc);
  if (filename != kMemory) {
    // SQLite opens a write-protected file read-only without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) return {false, false, "the file is read-only"};
    if ((rc = QueryOne(db_, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return fail(rc);
    if (answer != "wal") return {false, false, "the folder does not support WAL journaling"};
    // FULL syncs the WAL at every commit, so even power loss keeps the last write; the stores
    // are written a few times per level, so the cost does not show.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
      return fail(rc);
    }
  }
  if (!ours) {
    const std::string create =
        "BEGIN; PRAGMA application_id = " + std::to_string(kind_.applicationId) + "; " +
        kind_.schema + " COMMIT;";
    if ((rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = prepare()) != SQLITE_OK) {
      return fail(rc);
    }
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {true, false, ""};
}

void StoreFile::Release(bool keepConnection) {
  if (prepared_ && kind_.release) kind_.release();
  prepared_ = false;
  if (keepConnection) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void StoreFile::Close() {
  Release(/*keepConnection=*/false);
}

}  // namespace eg
