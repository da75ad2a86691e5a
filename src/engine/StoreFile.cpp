#include "engine/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/Log.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";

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

// The writes still pending for a damaged file belong with it, not with the fresh one.
constexpr const char* kMovedCompanions[] = {"-wal", "-shm", ".pending"};

fs::path Aside(const fs::path& file, int n) {
  return WithSuffix(file, ".damaged-" + std::to_string(n));
}

bool AsideTaken(const fs::path& target) {
  std::error_code ec;
  bool taken = fs::exists(fs::symlink_status(target, ec));
  for (const char* companion : kMovedCompanions)
    taken = taken || fs::exists(fs::symlink_status(WithSuffix(target, companion), ec));
  return taken;
}

// Moves `file` and its -wal, -shm and .pending companions to the first free "<file>.damaged-<N>",
// so SQLite could still open the pair for a look at what was in it. The file goes first: a kill
// before its companions follow leaves them under the store's name with no file of their own,
// which FinishMoveAside recognises.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
  fs::path target;
  for (int n = 1; AsideTaken(target = Aside(file, n)); ++n) {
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

// What tells one state of a file from another: which file it is, its size and time, and its
// header (a WAL's salts change whenever it starts over after a checkpoint).
struct Look {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t changedNs = 0;
  std::string head;
  bool operator==(const Look&) const = default;
};

Look LookAt(const fs::path& file, size_t headBytes) {
  Look look;
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return look;
  look = {true,
          info.st_dev,
          info.st_ino,
          info.st_size,
          int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec,
          std::string()};
  std::ifstream in(file, std::ios::binary);
  look.head.resize(headBytes);
  in.read(look.head.data(), static_cast<std::streamsize>(headBytes));
  look.head.resize(static_cast<size_t>(in.gcount()));
  return look;
}

// The database header, and the WAL header with its checkpoint count and salts.
constexpr size_t kDatabaseHead = 100;
constexpr size_t kWalHead = 32;
// A writer checkpoints a few times per level at most, so a copy taken between two of them
// comes within a few tries.
constexpr int kCopyTries = 50;

// A private folder holding a copy of `file` and its WAL, for reading them without writing
// beside the file itself. The pair is copied again until the file and its WAL look the same
// before and after: a checkpoint between the two copies would give a file older than its WAL.
// Empty when no copy could be made; `why` then says so.
fs::path CopyToScratch(const fs::path& file, std::string& why) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "eg-store-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    why = "no private folder for a copy";
    return {};
  }
  const fs::path scratch = pattern;
  const fs::path copy = scratch / file.filename();
  const fs::path wal = WithSuffix(file, "-wal");
  constexpr auto overwrite = fs::copy_options::overwrite_existing;
  for (int attempt = 0; attempt < kCopyTries && !ec; ++attempt) {
    const Look file0 = LookAt(file, kDatabaseHead), wal0 = LookAt(wal, kWalHead);
    fs::copy_file(file, copy, overwrite, ec);
    if (!ec && wal0.exists) fs::copy_file(wal, WithSuffix(copy, "-wal"), overwrite, ec);
    if (!ec && !wal0.exists) fs::remove(WithSuffix(copy, "-wal"), ec);
    if (!ec && LookAt(file, kDatabaseHead) == file0 && LookAt(wal, kWalHead) == wal0)
      return scratch;
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
  }
  why = ec ? ec.message() : "it kept changing while it was copied";
  fs::remove_all(scratch, ec);
  return {};
}

// Whether the folder of `file` has no free block left, or `file` or its WAL is at the size
// this process may write (RLIMIT_FSIZE).
bool NoRoomToGrow(const fs::path& file) {
  struct statvfs disk {};
  if (statvfs(file.parent_path().c_str(), &disk) == 0 && disk.f_bavail == 0) return true;
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  std::error_code ec;
  for (const fs::path& grown : {file, WithSuffix(file, "-wal")}) {
    const auto size = fs::file_size(grown, ec);
    if (!ec && size >= limit.rlim_cur) return true;
  }
  return false;
}

bool HasWalFrames(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(WithSuffix(file, "-wal"), ec);
  return !ec && size > 0;
}

}  // namespace

StoreFile::StoreFile(fs::path file, Kind kind) : path_(std::move(file)), kind_(std::move(kind)) {}

StoreFile::~StoreFile() {
  Close();
  Unlock();
}

std::vector<fs::path> StoreFile::Companions(const fs::path& file) {
  return {WithSuffix(file, "-wal"), WithSuffix(file, "-shm"), WithSuffix(file, ".lock"),
          WithSuffix(file, ".pending")};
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
  FinishMoveAside();
  // A folder under the store's name holds nothing of the store's: it goes aside like a
  // damaged file.
  OpenResult result = fs::is_directory(fs::symlink_status(path_, ec))
                          ? OpenResult{false, true, "it is a folder, not a file"}
                          : Connect(name, Access::ReadWrite);
  if (!result.ok && result.damaged) {
    Close();
    const fs::path aside = MoveAside(path_, ec);
    if (ec) {
      why_ = name + " is damaged (" + result.reason + ") and could not be moved aside to " +
             aside.string() + " (" + ec.message() + ")";
      return false;
    }
    Warn(kind_.label + ": " + name + " is damaged (" + result.reason + "); moved aside to " +
         aside.string() + "; " + kind_.fresh);
    result = Connect(name, Access::ReadWrite);
  }
  if (result.ok) {
    saving_ = true;
    return true;
  }
  why_ =
      "cannot write " + name + " (" + WriteFailure(result.rc, result.reason, result.errnum) + ")";
  Close();
  return false;
}

bool StoreFile::OpenInMemory() {
  Close();
  saving_ = false;
  const OpenResult result =
      sqlite3_open_v2(kMemory, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK
          ? Adopt(kMemory, Access::Memory)
          : OpenResult{false, false, "out of memory"};
  if (result.ok) return true;
  why_ = "cannot keep " + kind_.what + " even in memory (" + result.reason + ")";
  Close();
  return false;
}

bool StoreFile::OpenForReading() {
  Close();
  saving_ = false;
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    why_ = path_.string() + " does not exist";
    return false;
  }
  if (fs::is_directory(path_, ec)) {
    why_ = path_.string() + " is a folder, not a file";
    return false;
  }
  bool copied = false;
  directRead_ = false;
  const OpenResult result = LoadIntoMemory(nullptr, copied);
  if (result.ok && copied) return true;
  why_ = result.damaged ? path_.string() + " is damaged (" + result.reason + ")"
                        : "cannot read " + path_.string() + " (" + result.reason + ")";
  Close();
  return false;
}

void StoreFile::FinishMoveAside() {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path_, ec))) return;
  for (const char* companion : kMovedCompanions) {
    const fs::path orphan = WithSuffix(path_, companion);
    if (!fs::exists(fs::symlink_status(orphan, ec))) continue;
    // The last file moved aside that lacks this companion is the one it was moved with.
    fs::path owner;
    for (int n = 1; AsideTaken(Aside(path_, n)); ++n) {
      const fs::path candidate = Aside(path_, n);
      if (fs::exists(fs::symlink_status(candidate, ec)) &&
          !fs::exists(fs::symlink_status(WithSuffix(candidate, companion), ec)))
        owner = candidate;
    }
    if (owner.empty()) {
      int n = 1;
      while (AsideTaken(Aside(path_, n))) ++n;
      owner = Aside(path_, n);
    }
    fs::rename(orphan, WithSuffix(owner, companion), ec);
    Warn(kind_.label + ": " + orphan.string() +
         (ec ? " was left behind by a move aside and could not join " + owner.string() + " (" +
                   ec.message() + ")"
             : " was left behind by a move aside; it now lies beside " + owner.string()));
  }
}

std::string StoreFile::WriteFailure(int rc, const std::string& message, int errnum) const {
  const int primary = rc & 0xff;
  if (primary == SQLITE_FULL || errnum == ENOSPC || errnum == EFBIG) return "the disk is full";
  // SQLite does not always keep the system's error of a failed write: ask the disk itself.
  if (primary == SQLITE_IOERR && NoRoomToGrow(path_)) return "the disk is full";
  if (access(path_.parent_path().c_str(), W_OK) != 0 && errno == EACCES)
    return "the folder is read-only";
  if (primary == SQLITE_READONLY || errnum == EROFS) return "the file is read-only";
  return message;
}

std::string StoreFile::WriteFailure(int rc) const {
  return db_ ? WriteFailure(rc, sqlite3_errmsg(db_), sqlite3_system_errno(db_))
             : WriteFailure(rc, sqlite3_errstr(rc), 0);
}

// A file that opens may still refuse every write (a full disk, a file size limit). A block
// written to the lock file and cut off again proves the disk takes them; a commit to the store
// would prove it too, but leave a checkpoint that flushes the disk when the store closes.
int StoreFile::ProbeDisk() const {
  static constexpr char kBlock[4096] = {};
  const ssize_t written = pwrite(lockFd_, kBlock, sizeof kBlock, 0);
  const int errnum = written < 0                                     ? errno
                     : written < static_cast<ssize_t>(sizeof kBlock) ? ENOSPC
                                                                     : 0;
  if (written > 0 && ftruncate(lockFd_, 0) != 0) return errno;
  // Without a lock file to write (a read-only folder keeps it open for reading) nothing is
  // proved: the store's first write says what it meets.
  return errnum == EBADF ? 0 : errnum;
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
  // A connection that wrote the file until now reads it best: it sees every commit.
  sqlite3* live = saving_ ? Detach(OpenResult{db_ != nullptr, false, ""}) : nullptr;
  Close();
  saving_ = false;
  bool copied = false;
  const OpenResult result = LoadIntoMemory(live, copied);
  if (!result.ok) {
    Close();
    Warn(kind_.label + ": " + why + "; cannot keep " + kind_.what + " even in memory (" +
         result.reason + "); every read gives its default");
    return;
  }
  Warn(kind_.label + ": " + why +
       (copied ? "; the stored values are read, but " + kind_.unsaved
               : "; " + kind_.fresh + ", and " + kind_.unsaved));
}

sqlite3* StoreFile::Detach(const OpenResult& result) {
  if (!result.ok) {
    Close();
    return nullptr;
  }
  Release(/*keepConnection=*/true);
  return std::exchange(db_, nullptr);
}

StoreFile::OpenResult StoreFile::LoadIntoMemory(sqlite3* live, bool& copied) {
  copied = false;
  sqlite3* source = live;
  OpenResult found{live != nullptr, false, "there is no file"};
  fs::path scratch;
  std::error_code ec;
  if (!source && fs::is_regular_file(path_, ec)) {
    if (directRead_) source = Detach(found = Connect(path_.string(), Access::ReadOnly));
    if (!source && !found.damaged) {
      if ((scratch = CopyToScratch(path_, found.reason)).empty()) {
        found.ok = false;
      } else {
        source = Detach(found = Connect((scratch / path_.filename()).string(), Access::ReadOnly));
      }
    }
    // Without a WAL to leave out, an immutable read is the file exactly.
    if (!source && !found.damaged && !HasWalFrames(path_))
      source = Detach(found = Connect(path_.string(), Access::ReadOnlyImmutable));
  }
  if (sqlite3_open_v2(kMemory, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
          SQLITE_OK &&
      source) {
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
  }
  sqlite3_close_v2(source);
  if (!scratch.empty()) fs::remove_all(scratch, ec);
  if (!db_) return {false, false, "out of memory"};
  OpenResult adopted = Adopt(kMemory, Access::Memory);
  // What made the file unreadable is what the caller reports.
  if (adopted.ok && !copied && fs::exists(path_, ec)) adopted.reason = found.reason;
  adopted.damaged = found.damaged;
  return adopted;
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
    return {false, IsDamage(rc), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), rc,
            db_ ? sqlite3_system_errno(db_) : 0};
  }
  return Adopt(filename, access);
}

StoreFile::OpenResult StoreFile::Adopt(const std::string& filename, Access access) {
  auto fail = [this](int rc) {
    return OpenResult{false, IsDamage(rc), sqlite3_errmsg(db_), rc, sqlite3_system_errno(db_)};
  };
  sqlite3_busy_timeout(db_, kind_.busyTimeoutMs);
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
    if (const int errnum = ProbeDisk(); errnum != 0)
      return {false, false, std::strerror(errnum), SQLITE_IOERR_WRITE, errnum};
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
