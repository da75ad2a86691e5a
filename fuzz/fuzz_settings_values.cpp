// Arbitrary stored values under the game's keys, as a damaged disk or another program might
// leave them (integers of any size, reals, texts, blobs, NULL): each getter gives the value when
// it is of its kind and fits, the default otherwise; a write over any of them keeps the original
// exactly under "<key>_DAMAGED"; nothing may crash or go undetected.

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsTable.h"
#include "game/LevelPassed.h"

namespace {

const char* const kKeys[] = {"HighScore", "CountLevel", "SensitivityReal", "ADD_LEVEL", "Sound"};

struct Raw {
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string bytes;  // text or blob
};

// In memory-backed /dev/shm when there is one: the table syncs every commit.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    eg::LogSinks::SetEcho(false);
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    auto path = base / ("eg-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::remove_all(path, ec);
    { eg::SettingsTable create(path); }
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return path;
  }();
  return folder;
}

sqlite3* RawConnection() {
  static sqlite3* db = [] {
    sqlite3* opened = nullptr;
    if (sqlite3_open((Folder() / "settings.db").c_str(), &opened) != SQLITE_OK) __builtin_trap();
    sqlite3_exec(opened, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    return opened;
  }();
  return db;
}

// One table for many runs, for speed: each run uses keys of its own, so what the table read
// before is never what a run asks for; now and then the table starts over, so its memory of
// earlier keys stays small.
eg::SettingsTable& Table(long run) {
  static std::optional<eg::SettingsTable> table;
  if (!table || run % 4096 == 0) {
    table.reset();
    sqlite3_exec(RawConnection(), "DELETE FROM settings", nullptr, nullptr, nullptr);
    table.emplace(Folder());
  }
  return *table;
}

void Store(sqlite3* db, const std::string& key, const Raw& raw) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1,
                     &statement, nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  switch (raw.type) {
    case SQLITE_INTEGER:
      sqlite3_bind_int64(statement, 2, raw.integer);
      break;
    case SQLITE_FLOAT:
      sqlite3_bind_double(statement, 2, raw.real);
      break;
    case SQLITE_TEXT:
      sqlite3_bind_text(statement, 2, raw.bytes.data(), static_cast<int>(raw.bytes.size()),
                        SQLITE_TRANSIENT);
      break;
    case SQLITE_BLOB:
      sqlite3_bind_blob(statement, 2, raw.bytes.data(), static_cast<int>(raw.bytes.size()),
                        SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_null(statement, 2);
  }
  if (sqlite3_step(statement) != SQLITE_DONE) __builtin_trap();
  sqlite3_finalize(statement);
}

// The stored value in SQL's quoted form; nothing when absent.
std::optional<std::string> Quoted(sqlite3* db, const std::string& key) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT quote(value) FROM settings WHERE key = ?1", -1, &statement,
                     nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::optional<std::string> out;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    out = text ? text : "";
  }
  sqlite3_finalize(statement);
  return out;
}

// Takes n bytes from the input, or fewer at its end.
std::string Take(const std::uint8_t*& data, std::size_t& size, std::size_t n) {
  n = std::min(n, size);
  std::string out(reinterpret_cast<const char*>(data), n);
  data += n;
  size -= n;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static long run = 0;
  ++run;
  sqlite3* db = RawConnection();
  eg::SettingsTable& table = Table(run);
  std::map<std::string, Raw> stored;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  while (size >= 2) {
    const std::string key =
        std::string(kKeys[data[0] % std::size(kKeys)]) + "#" + std::to_string(run);
    const int type = data[1] % 5 + 1;  // SQLITE_INTEGER .. SQLITE_NULL
    data += 2;
    size -= 2;
    Raw raw;
    raw.type = type;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
      std::string bits = Take(data, size, 8);
      bits.resize(8, '\0');
      std::memcpy(type == SQLITE_INTEGER ? static_cast<void*>(&raw.integer) : &raw.real,
                  bits.data(), 8);
      if (type == SQLITE_FLOAT && std::isnan(raw.real)) raw.type = SQLITE_NULL;  // SQLite's own
    } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
      const std::size_t length = size ? data[0] : 0;
      Take(data, size, 1);
      raw.bytes = Take(data, size, length);
    }
    stored[key] = raw;
    Store(db, key, raw);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  std::map<std::string, std::string> before;
  for (const auto& [key, raw] : stored) before[key] = *Quoted(db, key);

  {
    if (!table.saving()) __builtin_trap();
    for (const auto& [key, raw] : stored) {
      if (!table.HasKey(key)) __builtin_trap();
      const bool fitsInt = raw.type == SQLITE_INTEGER &&
                           raw.integer >= std::numeric_limits<int>::min() &&
                           raw.integer <= std::numeric_limits<int>::max();
      if (table.GetInt(key, -7) != (fitsInt ? static_cast<int>(raw.integer) : -7)) __builtin_trap();
      const float f = table.GetFloat(key, -7.5f);
      const bool fitsFloat =
          raw.type == SQLITE_FLOAT &&
          (std::isinf(raw.real) || std::fabs(raw.real) <= std::numeric_limits<float>::max());
      if (f != (fitsFloat ? static_cast<float>(raw.real) : -7.5f)) __builtin_trap();
      const std::string text = table.GetString(key, "-");
      if (raw.type == SQLITE_TEXT ? text != raw.bytes : text != "-") __builtin_trap();
      for (int32_t level : LevelPassed::Read(text).record.listLevelPassed)
        if (level < LevelPassed::kFirstLevel || level > LevelPassed::kLastLevel) __builtin_trap();
      // One run in 64 also writes over what it read (writes cost a commit each): any value
      // a getter misread is kept, exactly, before it is replaced.
      if (run % 64 == 0) {
        table.SetInt(key, 7);
        if (table.GetInt(key) != 7) __builtin_trap();
        if (Quoted(db, key + "_DAMAGED") != before[key] || Quoted(db, key) != "7") __builtin_trap();
      }
    }
  }
  return 0;
}
