#pragma once
// The stored settings table: named integers, floats and strings kept in SQLite, one committed
// transaction per write, so a crash mid-game loses nothing that was written before it.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eg {

/// One stored value; the alternative tells the kind it was written with.
using SettingValue = std::variant<int, float, std::string>;

class SettingsTable {
 public:
  /// Opens or creates `folder`/settings.db (the folder is created when missing). A file that is
  /// not a readable settings table is moved aside with a log line, and a fresh table starts.
  explicit SettingsTable(const std::filesystem::path& folder);
  ~SettingsTable();
  SettingsTable(const SettingsTable&) = delete;
  SettingsTable& operator=(const SettingsTable&) = delete;

  /// Reads of an absent key, or of a key stored with another kind, give the default.
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key,
                                      std::string_view defaultValue = "") const;
  [[nodiscard]] bool HasKey(std::string_view key) const;

  /// Each write is committed before it returns.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  struct Entry {
    std::string key;
    SettingValue value;
  };
  /// Every stored entry, ordered by key.
  [[nodiscard]] std::vector<Entry> All() const;

  /// Called after every committed Set (the headless trace listens here); not after DeleteKey,
  /// which has no value to report.
  using WriteListener = std::function<void(std::string_view key, const SettingValue& value)>;
  void SetWriteListener(WriteListener listener) { listener_ = std::move(listener); }

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  /// Why a connection attempt failed: a damaged file is moved aside, any other failure (folder
  /// not writable, disk full, locked) leaves the file alone.
  struct OpenResult {
    bool ok = false;
    bool damaged = false;
    std::string reason;
  };

  /// Opens the file at path_, moving a damaged one aside and starting a fresh one; false when
  /// no file could be opened.
  bool Open();
  /// Keeps the table in memory for this session when no file can be used.
  void OpenInMemory();
  /// Opens `filename` (or ":memory:"), checks it is a settings table, creates the table in an
  /// empty database and prepares the statements.
  OpenResult Connect(const std::string& filename);
  /// Finalizes the statements and closes the connection; safe when nothing is open.
  void Close();
  /// The stored value of `key`; nullopt when absent or not of a kind this table writes.
  [[nodiscard]] std::optional<SettingValue> Read(std::string_view key) const;
  void Write(std::string_view key, const SettingValue& value);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  WriteListener listener_;
  // What each key read last held. This table is the file's only writer while the game runs,
  // so a read served from here is what the file holds; the battle reads some keys every step.
  mutable std::map<std::string, std::optional<SettingValue>, std::less<>> readCache_;
};

}  // namespace eg
