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
  };

  StoreFile(std::filesystem::path file, Kind kind);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  /// Creates the folder, takes the lock, opens the file for writing and moves a damaged one
  /// aside (one log line) for a fresh store. False when the file cannot be written or another
  /// copy holds it; why() then says so, and nothing is open.
  bool Open();
  /// Leaves the file for this session: a memory database gets what the file holds when it
  /// can be read (else an empty store), and one log line says `why`.
  void KeepInMemory(const std::string& why);
  /// Finalizes the statements and closes the connection; safe when nothing is open.
  void Close();

  [[nodiscard]] sqlite3* db() const { return db_; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] const std::string& why() const { return why_; }
  /// Whether writes reach the file.
  [[nodiscard]] bool saving() const { return saving_; }
  /// Another copy of the game had the file open when this store opened.
  [[nodiscard]] bool heldByAnotherCopy() const { return heldByAnotherCopy_; }

  /// The files a store keeps beside `file` while in use: its -wal, -shm and .lock.
  [[nodiscard]] static std::vector<std::filesystem::path> Companions(
      const std::filesystem::path& file);

 private:
  /// Why a connection attempt failed: a damaged file is moved aside, any other failure (folder
  /// not writable, disk full) leaves the file alone.
  struct OpenResult {
    bool ok = false;
    bool damaged = false;
    std::string reason;
  };
  enum class Access { ReadWrite, ReadOnly, ReadOnlyImmutable, Memory };

  bool Lock();
  void Unlock();
  /// Opens `filename` with `access` and adopts it.
  OpenResult Connect(const std::string& filename, Access access);
  /// Checks the open connection holds this store (or nothing yet), makes the tables in an
  /// empty writable database and prepares the statements.
  OpenResult Adopt(const std::string& filename, Access access);
  /// Finalizes the statements; the connection stays open unless `keepConnection` is false.
  void Release(bool keepConnection);

  std::filesystem::path path_;
  Kind kind_;
  int lockFd_ = -1;
  sqlite3* db_ = nullptr;
  bool prepared_ = false;
  bool saving_ = false;
  bool heldByAnotherCopy_ = false;
  std::string why_;
};

}  // namespace eg
