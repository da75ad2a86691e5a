#pragma once
// A SQLite file of the game's own, kept as durably as the settings table: WAL journaling with
// synchronous=FULL, so a write that returned survives a crash or a power cut. A file that is
// not ours (another program's database, a damaged file) is refused and left as it is.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore {
 public:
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
    /// The next row: true while there is one. Resets after the last row or an error (an
    /// error is logged). A caller that stops early calls Reset.
    bool Step();
    /// Runs a statement that yields no rows, then resets it; true when it completed, false
    /// (logged) on a failed write.
    bool Run();
    /// Columns of the current row, counting from 0; valid only after Step gave true.
    [[nodiscard]] int64_t Int(int column) const;
    /// NULL reads as "".
    [[nodiscard]] std::string Text(int column) const;
    /// Clears the bindings and ends the statement's read.
    void Reset();

   private:
    friend class SqliteStore;
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    sqlite3_stmt* statement_ = nullptr;
  };

  SqliteStore() = default;
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Opens or creates `file` (its folder too). A new or empty file gets `applicationId` and
  /// `schema` (SQL run once in a transaction); a file with that id is taken as it is. False
  /// with `error` set when the file cannot be used: damaged, holding tables under another
  /// id, or on a file system without WAL. Another copy of the game writing it gets a second
  /// to finish before a write here fails.
  bool Open(const std::filesystem::path& file, int32_t applicationId, std::string_view schema,
            std::string& error);
  /// A store that lives only as long as this object; `schema` is run on it.
  bool OpenInMemory(std::string_view schema, std::string& error);
  [[nodiscard]] bool isOpen() const { return db_ != nullptr; }
  [[nodiscard]] bool inMemory() const { return inMemory_; }

  /// An empty statement when `sql` does not compile or nothing is open (logged). A statement
  /// may outlive the store: the connection closes when the last one goes.
  [[nodiscard]] Statement Prepare(std::string_view sql);
  /// The connection's last error message.
  [[nodiscard]] std::string LastError() const;
  /// Safe when nothing is open; Open and OpenInMemory close what was open first.
  void Close();

 private:
  bool Fail(std::string& error, std::string reason);

  sqlite3* db_ = nullptr;
  bool inMemory_ = false;
};
