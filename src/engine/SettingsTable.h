#pragma once
// The stored settings table: named integers, floats and strings kept in SQLite, one committed
// transaction per write (or per batch), so a crash mid-game loses nothing that was written
// before it. One copy of the game at a time owns the file.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/StoreFile.h"
#include "engine/StoreFileQueue.h"

struct sqlite3_stmt;

namespace eg {

/// One stored value; the alternative tells the kind it was written with.
using SettingValue = std::variant<int, float, std::string>;

class SettingsTable {
 public:
  static constexpr const char* kFileName = "settings.db";

  /// Opens or creates `folder`/settings.db (the folder is created when missing). A file that is
  /// not a readable settings table is moved aside with a log line, and a fresh table starts.
  /// When the file cannot be written (a read-only folder, a full disk) or another copy of the
  /// game holds it, the stored values are read into memory and this session's writes stay there;
  /// one log line says so.
  explicit SettingsTable(const std::filesystem::path& folder);
  ~SettingsTable();
  SettingsTable(const SettingsTable&) = delete;
  SettingsTable& operator=(const SettingsTable&) = delete;

  /// Reads of an absent key give the default. A value of another kind, or one this table cannot
  /// hold (an integer beyond 32 bits, a blob), gives the default too, with one log line per key;
  /// the stored value is left as it is.
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key,
                                      std::string_view defaultValue = "") const;
  /// The stored value in the kind it was written with; nothing when absent or unreadable.
  [[nodiscard]] std::optional<SettingValue> Value(std::string_view key) const;
  /// Whether anything is stored under `key`, readable or not.
  [[nodiscard]] bool HasKey(std::string_view key) const;

  /// Each write is committed before it returns (inside Batch: with the batch). While another
  /// program holds the file's write lock, writes wait in memory, in order, without waiting for
  /// it: reads see them at once, and they are stored once it is free (Retry, each frame), or at
  /// the next launch when it stays locked past the exit. A write over a value that could not be
  /// read first keeps that value under KeepCopy's name.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Set(std::string_view key, const SettingValue& value);
  void DeleteKey(std::string_view key);

  /// Runs `writes` as one transaction: after a crash either all of them are stored or none.
  /// Listeners hear of the writes once they are committed. Batches may nest.
  void Batch(const std::function<void()>& writes);
  /// Stores the writes that waited for another program's lock, if it is free now or within
  /// `waitMs`; the scene calls it every frame. At exit they get two more seconds, then wait
  /// for the next launch (logged).
  void Retry(int waitMs = 0);
  /// Writes (a batch counts once) waiting for another program's lock.
  [[nodiscard]] size_t waiting() const { return queue_.size(); }

  /// Copies what is stored under `key`, exactly, to the first free key of "<key>_DAMAGED",
  /// "<key>_DAMAGED_2", "<key>_DAMAGED_3" … and returns that key; "" when `key` is absent.
  /// Earlier copies are never overwritten.
  std::string KeepCopy(std::string_view key);

  struct Entry {
    std::string key;
    SettingValue value;
  };
  /// Every readable stored entry, ordered by key.
  [[nodiscard]] std::vector<Entry> All() const;

  /// Called after every committed Set (the headless trace listens here); not after DeleteKey
  /// or KeepCopy, which have no value of the game's to report.
  using WriteListener = std::function<void(std::string_view key, const SettingValue& value)>;
  void SetWriteListener(WriteListener listener) { listener_ = std::move(listener); }

  [[nodiscard]] const std::filesystem::path& path() const { return file_.path(); }
  /// Whether writes reach the file; false once they are kept in memory for this session.
  [[nodiscard]] bool saving() const { return file_.saving(); }
  /// Another copy of the game had the file open when this table opened.
  [[nodiscard]] bool heldByAnotherCopy() const { return file_.heldByAnotherCopy(); }

 private:
  /// What a key holds: `value` is empty for something this table cannot hold.
  struct Stored {
    bool present = false;
    std::optional<SettingValue> value;
    std::string shown;      ///< the stored value as a log line shows it
    bool reported = false;  ///< a read of the wrong kind was logged
    bool kept = false;      ///< KeepCopy has copied it
  };

  /// The settings table's statements, on the connection the file adopted.
  int Prepare(sqlite3* db);
  void Finalize();
  /// Leaves the file for this session (see StoreFile::KeepInMemory); the cache goes with it.
  void KeepInMemory(const std::string& why);
  [[nodiscard]] Stored& Read(std::string_view key) const;
  template <typename T>
  T Get(std::string_view key, T defaultValue, const char* kind) const;
  void Write(std::string_view key, const SettingValue& value);
  /// The statements of one write, inside the open transaction.
  bool Upsert(std::string_view key, const SettingValue& value);
  bool Remove(std::string_view key);
  bool Copy(std::string_view key, std::string_view name);
  /// Transact, waiting at most `waitMs` for another program's lock and noting in busy_
  /// whether it held it.
  bool Attempt(const std::string& what, const std::function<bool()>& step, int waitMs = 0);
  /// Whether a write now must wait behind others (after one more try to store those).
  bool Waits();
  using Kept = StoreFileQueue::Write;
  /// Keeps `write` for later (with the open batch, if one gathers).
  void Keep(Kept write);
  /// What the game reads while `write` waits.
  void Overlay(const Kept& write);
  /// Runs a kept write inside the open transaction.
  bool Run(const Kept& write);
  /// Whether a write read back from the pending file is one this table makes.
  static bool Accepts(const Kept& write);
  void Wait(std::string_view key, const SettingValue& value);
  void WaitForCopy(std::string_view key, const std::string& name);
  /// Runs `step` (true on success) in a transaction of its own, or as part of the open one.
  /// When the disk fails, the table moves to memory and runs `step` again there; `what` names
  /// the write in the log line of a failure.
  bool Transact(const std::string& what, const std::function<bool()>& step);
  /// Step and Exec keep the code, message and system error of a failure in rc_, error_ and
  /// errno_.
  bool Step(sqlite3_stmt* statement);
  bool Exec(const char* sql);

  StoreFile file_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* copy_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  int rc_ = 0;
  std::string error_;
  int errno_ = 0;
  int batchDepth_ = 0;
  bool failed_ = false;       ///< a step of the open transaction failed
  std::vector<Entry> heard_;  ///< writes of the open batch, for the listener after the commit
  WriteListener listener_;
  // What each key read last held. This table is the file's only writer while the game runs
  // (the lock keeps other copies out), so a read served from here is what the file holds; the
  // battle reads some keys every step.
  mutable std::map<std::string, Stored, std::less<>> readCache_;
  mutable Stored unread_;  ///< what Read gives when the file cannot be asked
  // Writes waiting for another program's lock, in order, a batch as one group.
  StoreFileQueue queue_;
  StoreFileQueue::Group gathered_;  ///< the writes of a batch that waits, until it ends
  /// What the waiting writes make each key read; before the cache.
  mutable std::map<std::string, Stored, std::less<>> overlay_;
  bool busy_ = false;       ///< the last attempt found the file locked
  bool gathering_ = false;  ///< a batch's writes are being kept to wait
  bool announced_ = false;  ///< the wait was logged
};

}  // namespace eg
