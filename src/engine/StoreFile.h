#pragma once
// The file handling every SQLite store of the game shares: one copy of the game owns a store
// (a lock file beside it), a damaged or foreign file is moved aside with its WAL under a
// numbered name and a fresh store made, and a file that cannot be written is read into memory
// for the session. What a store keeps in its tables is the store's own business.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace eg {

class StoreFile {
 public:
  /// What makes a database one of this store's.
  struct Kind {
    /// Starts the store's log lines ("Settings").
    std::string label;
    /// Marks the file as this store's, so another program's database is never taken for one.
    int32_t applicationId = 0;
    /// SQL that makes the store's tables in an empty database; run in the creating transaction.
    std::string schema;
    /// Prepares the store's statements on an adopted connection and gives an SQLite result
    /// code; a failure on a file marked as ours means its tables are not the store's.
    std::function<int(sqlite3*)> prepare;
    /// Finalizes what `prepare` made; called before the connection closes.
    std::function<void()> release;
    /// Words of the log lines: what the store keeps, what a fresh store starts from and what
    /// a session without the file loses.
    std::string what = "settings";
    std::string fresh = "starting from first-launch values";
    std::string unsaved = "progress will not be saved this session";
    /// How long a statement waits for a connection outside the game that holds a lock (a
    /// store's writes may give up sooner).
    int busyTimeoutMs = 1000;
  };

  StoreFile(std::filesystem::path file, Kind kind);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  /// Creates the folder, takes the lock, opens the file for writing and moves a damaged one
  /// aside (one log line) for a fresh store. False when the file cannot be written or another
  /// copy holds it; why() then says so, and nothing is open.
  bool Open();
  /// A store that lives only as long as this object: the tables in a memory database.
  bool OpenInMemory();
  /// Reads what the file holds, its WAL applied, into a memory database, without creating,
  /// locking, moving or writing any file beside it. False when there is no file or it is
  /// damaged or foreign; why() then says so. An empty file reads as an empty store.
  bool OpenForReading();
  /// Leaves the file for this session: a memory database gets what the file holds when it
  /// can be read (else an empty store), and one log line says `why`.
  void KeepInMemory(const std::string& why);
  /// Finalizes the statements and closes the connection; safe when nothing is open.
  void Close();

  [[nodiscard]] sqlite3* db() const { return db_; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] const std::string& why() const { return why_; }
  /// What starts the store's log lines.
  [[nodiscard]] const std::string& label() const { return kind_.label; }
  /// Whether writes reach the file.
  [[nodiscard]] bool saving() const { return saving_; }
  /// Another copy of the game had the file open when this store opened.
  [[nodiscard]] bool heldByAnotherCopy() const { return heldByAnotherCopy_; }

  /// The words for a failed write of the file (SQLite's `rc` and `message`, the system's
  /// `errnum`): "the disk is full", "the folder is read-only", "the file is read-only", or
  /// SQLite's message when none of these is the cause.
  [[nodiscard]] std::string WriteFailure(int rc, const std::string& message, int errnum) const;
  /// The same for the last failure on the open connection.
  [[nodiscard]] std::string WriteFailure(int rc) const;

  /// The files a store keeps beside `file` while in use: its -wal, -shm, .lock and .pending.
  [[nodiscard]] static std::vector<std::filesystem::path> Companions(
      const std::filesystem::path& file);

 private:
  /// Why a connection attempt failed: a damaged file is moved aside, any other failure (folder
  /// not writable, disk full) leaves the file alone.
  struct OpenResult {
    bool ok = false;
    bool damaged = false;
    std::string reason;
    int rc = 0;      ///< SQLite's result code, when it failed
    int errnum = 0;  ///< the system's error number behind it, if any
  };
  enum class Access { ReadWrite, ReadOnly, ReadOnlyImmutable, Memory };

  bool Lock();
  /// Writes to the lock file to learn whether the disk takes writes: 0, or the system's error.
  [[nodiscard]] int ProbeDisk() const;
  void Unlock();
  /// Opens `filename` with `access` and adopts it.
  OpenResult Connect(const std::string& filename, Access access);
  /// Checks the open connection holds this store (or nothing yet), makes the tables in an
  /// empty writable database and prepares the statements.
  OpenResult Adopt(const std::string& filename, Access access);
  /// Finalizes the statements; the connection stays open unless `keepConnection` is false.
  void Release(bool keepConnection);
  /// Fills a memory database with what the file holds, its WAL applied, writing nothing
  /// beside it: from `live` (a connection that wrote the file, closed here) when given; else
  /// through a read-only connection while its companions may be used, else through a private
  /// copy of the file and its WAL, and last (only when no WAL is left out) through an
  /// immutable one. `copied` tells whether the file could be read.
  OpenResult LoadIntoMemory(sqlite3* live, bool& copied);
  /// A connection of Connect handed over to the caller (null when `result` failed).
  sqlite3* Detach(const OpenResult& result);
  /// A move aside cut short by a kill left the damaged file's -wal or -shm under the store's
  /// own name; they go to the file they belong with.
  void FinishMoveAside();

  std::filesystem::path path_;
  Kind kind_;
  int lockFd_ = -1;
  sqlite3* db_ = nullptr;
  bool prepared_ = false;
  bool saving_ = false;
  bool heldByAnotherCopy_ = false;
  /// Reading may create the -shm beside the file (not so for OpenForReading).
  bool directRead_ = true;
  std::string why_;
};

}  // namespace eg
