#pragma once
// A SQLite file of the game's own, opened through the same path as the settings table (see
// eg::StoreFile): one copy of the game owns it, a damaged or foreign file is moved aside for a
// fresh one, WAL journaling with synchronous=FULL keeps every write that returned. Writes never
// wait for another connection holding the write lock: they wait in the store's queue instead
// (eg::StoreFileQueue), in order, and go in on a later try, or at the next launch.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/StoreFile.h"
#include "engine/StoreFileQueue.h"

struct sqlite3_stmt;

class SqliteStore {
 public:
  /// How a write went.
  enum class Outcome { Done, Busy, Failed };

  /// A prepared statement; each Step()/Run() cycle resets it, so no read stays open.
  class Statement {
   public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// False for a statement that did not compile; every call on it then does nothing.
    [[nodiscard]] explicit operator bool() const { return statement_ != nullptr; }
    /// Parameters count from 1 (SQLite's ?1, ?2 …). The text is copied.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, const eg::StoreFileQueue::Param& value);
    /// The next row: true while there is one. Resets after the last row or an error (an
    /// error is logged). A caller that stops early calls Reset.
    bool Step();
    /// Runs a statement that yields no rows, then resets it. Busy when another connection
    /// holds the write lock; a failure is logged.
    Outcome Write();
    /// Rows the last Write changed.
    [[nodiscard]] int64_t Changes() const;
    /// Columns of the current row, counting from 0; valid only after Step gave true.
    [[nodiscard]] int64_t Int(int column) const;
    /// NULL reads as "".
    [[nodiscard]] std::string Text(int column) const;
    /// Clears the bindings and ends the statement's read.
    void Reset();

   private:
    friend class SqliteStore;
    sqlite3_stmt* statement_ = nullptr;
    /// The last Write's SQLite result and the system's error behind it.
    int failedRc_ = 0;
    int failedErrno_ = 0;
  };

  /// One statement of a store: its name (what a waiting write is kept under), where it is
  /// kept and its SQL.
  struct Named {
    std::string name;
    Statement* statement;
    std::string sql;
  };
  /// A store's file and its statements: the kind's label, id, schema and words, and each
  /// statement, prepared whenever a connection is adopted (a failure on a file marked as the
  /// store's means its tables are not the store's) and emptied before it closes.
  struct Layout {
    eg::StoreFile::Kind kind;
    std::vector<Named> statements;
  };
  using Write = eg::StoreFileQueue::Write;

  /// The statements of `layout` must outlive the store's connection: the owner closes the
  /// store before they go.
  explicit SqliteStore(Layout layout) : layout_(std::move(layout)) {}
  /// Writes still waiting get a last try (see Close).
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Opens or creates `file` (its folder too); a damaged or foreign file is moved aside with
  /// a log line and a fresh one made. False with `error` in plain words when the file cannot
  /// be written (read-only, full disk, held by another copy).
  bool Open(const std::filesystem::path& file, std::string& error);
  /// A store that lives only as long as this object.
  bool OpenInMemory(std::string& error);
  /// What `file` holds, read into memory without creating, locking or changing any file;
  /// writes stay in memory. False with `error` for a missing, damaged or foreign file.
  bool OpenForReading(const std::filesystem::path& file, std::string& error);
  [[nodiscard]] bool isOpen() const { return file_ && file_->db(); }
  /// Whether writes reach a file.
  [[nodiscard]] bool saving() const { return file_ && file_->saving(); }

  /// The connection's last error message.
  [[nodiscard]] std::string LastError() const;

  /// Runs the statement `write` names now, unless writes are waiting; one that finds the file
  /// busy waits, and every later one behind it. True when done or waiting; false when it
  /// failed (logged): on a full disk or a file gone read-only the store then keeps to memory.
  bool Run(const Write& write);
  /// Stores the waiting writes, in order and in one transaction, if the lock is free now or
  /// within `waitMs`.
  void Retry(int waitMs = 0);
  [[nodiscard]] size_t waiting() const { return queue_ ? queue_->size() : 0; }
  /// Gives the waiting writes up to `patience` for the lock; what still waits is left for the
  /// next launch (logged). Then closes; safe when nothing is open.
  void Close(std::chrono::milliseconds patience = std::chrono::seconds(2));

 private:
  /// A new file handle for `file`, with the layout's statements behind its kind.
  void Make(const std::filesystem::path& file);
  /// After an opening: the writes an earlier run left pending go in first.
  bool Opened(bool ok, std::string& error);
  /// After a failed write: a file the disk or its permissions no longer let be written is left
  /// for a memory copy (one log line), so saving() tells the owners.
  void LeaveIfUnwritable(const Statement& failed);
  /// The statement of a write, bound; null for a name the store has no write under.
  Statement* Bound(const Write& write);
  int Prepare();

  Layout layout_;
  std::unique_ptr<eg::StoreFile> file_;
  std::unique_ptr<eg::StoreFileQueue> queue_;
};
