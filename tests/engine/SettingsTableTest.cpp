#include "engine/SettingsTable.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/Log.h"
#include "engine/Random.h"
#include "support/ChildProcess.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A fresh folder per test, removed afterwards; console echo is off so expected failures stay
// quiet.
class SettingsTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = fs::temp_directory_path() / ("eg-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    LogSinks::SetEcho(false);
  }
  void TearDown() override {
    LogSinks::SetEcho(true);
    fs::remove_all(folder_);
  }

  fs::path File(const std::string& name) const { return folder_ / name; }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
};

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a database file through a connection of the test's own.
void ExecSql(const fs::path& file, const std::string& sql) {
  fs::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

bool HasLineContaining(const LogCapture& log, std::string_view text) {
  return std::any_of(log.lines().begin(), log.lines().end(),
                     [&](const std::string& line) { return line.find(text) != line.npos; });
}

TEST_F(SettingsTableTest, AbsentKeysReadTheDefaults) {
  SettingsTable table(folder_);
  EXPECT_TRUE(fs::exists(File("settings.db")));
  EXPECT_EQ(table.path(), File("settings.db"));
  EXPECT_EQ(table.GetInt("missing"), 0);
  EXPECT_EQ(table.GetFloat("missing"), 0.0f);
  EXPECT_EQ(table.GetString("missing"), "");
  EXPECT_EQ(table.GetInt("missing", 7), 7);
  EXPECT_EQ(table.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(table.GetString("missing", "x"), "x");
  EXPECT_FALSE(table.HasKey("missing"));
  EXPECT_TRUE(table.All().empty());
}

// Each value is read with every getter: its own kind gives it back, the others the default.
// "42" and 2.0f catch a column affinity that would turn text into numbers or reals into ints.
TEST_F(SettingsTableTest, ValuesKeepTheirKind) {
  const std::pair<std::string, SettingValue> cases[] = {
      {"int", 42},
      {"negative", std::numeric_limits<int>::min()},
      {"zero", 0},
      {"whole float", 2.0f},
      {"float", -0.25f},
      {"digits", std::string("42")},
      {"real text", std::string("3.5")},
      {"empty", std::string()},
  };
  const int intDefault = -7;
  const float floatDefault = -7.5f;
  const std::string stringDefault = "none";
  {
    SettingsTable table(folder_);
    for (const auto& [key, value] : cases) {
      std::visit(
          [&table, &key = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) table.SetInt(key, v);
            if constexpr (std::is_same_v<T, float>) table.SetFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) table.SetString(key, v);
          },
          value);
    }
  }
  SettingsTable table(folder_);  // reopened: kinds come back from the file
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    const int* i = std::get_if<int>(&value);
    const float* f = std::get_if<float>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    EXPECT_EQ(table.GetInt(key, intDefault), i ? *i : intDefault);
    EXPECT_EQ(table.GetFloat(key, floatDefault), f ? *f : floatDefault);
    EXPECT_EQ(table.GetString(key, stringDefault), s ? *s : stringDefault);
    EXPECT_TRUE(table.HasKey(key));
  }
}

TEST_F(SettingsTableTest, FloatsRoundTripExactly) {
  const float step = 0.035f;
  std::vector<float> expected = {0.3f};
  {
    SettingsTable table(folder_);
    table.SetFloat("SensitivityReal", 0.3f);
    // Down four steps and back up, as the sensitivity buttons do; each result is re-read.
    for (int i = 0; i < 8; ++i) {
      const float next = i < 4 ? table.GetFloat("SensitivityReal") - step
                               : table.GetFloat("SensitivityReal") + step;
      table.SetFloat("SensitivityReal", next);
      ASSERT_EQ(table.GetFloat("SensitivityReal"), next);
      expected.push_back(next);
    }
    EXPECT_EQ(table.GetFloat("SensitivityReal"), 0.3f);
    table.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    table.SetFloat("huge", std::numeric_limits<float>::max());
    table.SetFloat("infinite", -std::numeric_limits<float>::infinity());
  }
  // The same sequence computed here in single precision.
  float local = 0.3f;
  for (int i = 0; i < 8; ++i) {
    local = i < 4 ? local - step : local + step;
    EXPECT_EQ(expected[i + 1], local);
  }
  SettingsTable table(folder_);
  EXPECT_EQ(table.GetFloat("SensitivityReal"), 0.3f);
  EXPECT_EQ(table.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(table.GetFloat("huge"), std::numeric_limits<float>::max());
  EXPECT_EQ(table.GetFloat("infinite"), -std::numeric_limits<float>::infinity());
}

TEST_F(SettingsTableTest, NanIsRefusedWithALogLine) {
  SettingsTable table(folder_);
  table.SetFloat("f", 1.0f);
  int calls = 0;
  table.SetWriteListener([&](std::string_view, const SettingValue&) { ++calls; });
  LogCapture log;
  table.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(log.Contains("Settings: not writing \"f\": NaN is not a storable float"));
  EXPECT_EQ(table.GetFloat("f"), 1.0f);
  EXPECT_EQ(calls, 0);
}

// Every text is used as a key and as a value: nothing in it may reach the SQL.
TEST_F(SettingsTableTest, StringsAreStoredVerbatim) {
  const std::string texts[] = {
      "it's \"quoted\"",
      "x'); DROP TABLE settings; --",
      "' OR 1=1 --",
      "%s %d ?1 :name @v $v",
      "Танк \xF0\x9F\x9B\xA1 坦克 ü",
      std::string("nul\0inside", 10),
      "{\"listLevelPassed\":[1,2,3]}",
      "",
      std::string(100000, 'w'),
  };
  {
    SettingsTable table(folder_);
    for (const std::string& text : texts) table.SetString(text, text);
  }
  SettingsTable table(folder_);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_TRUE(table.HasKey(text));
    EXPECT_EQ(table.GetString(text), text);
  }
  EXPECT_EQ(table.All().size(), std::size(texts));
}

TEST_F(SettingsTableTest, OverwriteAndDelete) {
  SettingsTable table(folder_);
  table.SetInt("k", 1);
  table.SetInt("k", 2);
  EXPECT_EQ(table.GetInt("k"), 2);
  table.SetString("k", "now text");  // a rewrite may change the kind
  EXPECT_EQ(table.GetInt("k", -1), -1);
  EXPECT_EQ(table.GetString("k"), "now text");
  table.SetInt("other", 5);
  table.DeleteKey("k");
  table.DeleteKey("never there");
  EXPECT_FALSE(table.HasKey("k"));
  EXPECT_EQ(table.GetString("k"), "");
  EXPECT_TRUE(table.HasKey("other"));
  ASSERT_EQ(table.All().size(), 1u);
}

// Opening a stored table proves the disk takes writes without writing the table: a session
// that only reads it leaves the file as it was, with nothing to flush when it closes.
TEST_F(SettingsTableTest, ASessionThatOnlyReadsLeavesTheFileUntouched) {
  { SettingsTable(folder_).SetInt("kept", 7); }
  const fs::path file = File(SettingsTable::kFileName);
  const std::string bytes = ReadFile(SettingsTable::kFileName);
  const fs::file_time_type written = fs::last_write_time(file);
  {
    SettingsTable table(folder_);
    EXPECT_TRUE(table.saving());
    EXPECT_EQ(table.GetInt("kept"), 7);
  }
  EXPECT_EQ(fs::last_write_time(file), written);
  EXPECT_TRUE(ReadFile(SettingsTable::kFileName) == bytes) << "the file was written";
  EXPECT_FALSE(fs::exists(File(std::string(SettingsTable::kFileName) + "-wal")));
}

TEST_F(SettingsTableTest, AllListsEveryEntryOrderedByKey) {
  {
    SettingsTable table(folder_);
    table.SetInt("b", 2);
    table.SetString("a1", "text");
    table.SetFloat("C", 0.5f);
    table.SetInt("a", 1);
    table.SetInt("", 0);
  }
  SettingsTable table(folder_);
  const auto all = table.All();
  std::vector<std::string> keys;
  for (const auto& entry : all) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "C", "a", "a1", "b"}));
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[1].value, SettingValue(0.5f));
  EXPECT_EQ(all[3].value, SettingValue(std::string("text")));
  EXPECT_EQ(all[4].value, SettingValue(2));
}

// The listener runs after the commit: a second table on the same file already sees the value.
TEST_F(SettingsTableTest, ListenerSeesEveryCommittedSet) {
  SettingsTable table(folder_);
  std::vector<SettingsTable::Entry> seen;
  table.SetWriteListener([&](std::string_view key, const SettingValue& value) {
    seen.push_back({std::string(key), value});
    SettingsTable other(folder_);
    EXPECT_TRUE(other.HasKey(key)) << key;
  });
  table.SetInt("i", 3);
  table.SetFloat("f", 0.3f);
  table.SetString("s", "v");
  table.DeleteKey("i");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].key, "i");
  EXPECT_EQ(seen[0].value, SettingValue(3));
  EXPECT_EQ(seen[1].value, SettingValue(0.3f));
  EXPECT_EQ(seen[2].value, SettingValue(std::string("v")));
}

// Another connection holds the write lock past the busy timeout: the write fails with a log
// line, the listener stays silent, reads still work, and a later write goes through.
struct DamageCase {
  const char* name;
  const char* reason;
  std::function<void(const fs::path& file)> make;
};

class SettingsDamageTest : public SettingsTableTest,
                           public ::testing::WithParamInterface<DamageCase> {};

// The damaged file (and its WAL companions) is moved aside untouched, the table starts empty
// and keeps what is written from then on.
TEST_P(SettingsDamageTest, FileIsMovedAsideAndAFreshTableStarts) {
  GetParam().make(File("settings.db"));
  const std::string before = ReadFile("settings.db");
  const bool hadWal = fs::exists(File("settings.db-wal"));
  const bool hadShm = fs::exists(File("settings.db-shm"));
  {
    LogCapture log;
    SettingsTable table(folder_);
    EXPECT_THAT(log.lines(),
                ElementsAre("Settings: " + File("settings.db").string() + " is damaged (" +
                            GetParam().reason + "); moved aside to " +
                            File("settings.db.damaged-1").string() +
                            "; starting from first-launch values"));
    EXPECT_TRUE(ReadFile("settings.db.damaged-1") == before);  // binary: no dump on failure
    EXPECT_EQ(fs::exists(File("settings.db.damaged-1-wal")), hadWal);
    EXPECT_EQ(fs::exists(File("settings.db.damaged-1-shm")), hadShm);
    EXPECT_TRUE(table.All().empty());
    table.SetInt("HighScore", 900);
  }
  LogCapture log;
  SettingsTable table(folder_);
  EXPECT_THAT(log.lines(), IsEmpty());
  EXPECT_EQ(table.GetInt("HighScore"), 900);
  EXPECT_FALSE(fs::exists(File("settings.db.damaged-2")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsDamageTest,
    ::testing::Values(DamageCase{"Garbage", "file is not a database",
                                 [](const fs::path& file) {
                                   WriteBytes(file,
                                              std::string(4096, 'Z') + "not a database at all");
                                   WriteBytes(fs::path(file.string() + "-wal"), "junk wal");
                                   WriteBytes(fs::path(file.string() + "-shm"), "junk shm");
                                 }},
                      DamageCase{"ForeignSchema", "it holds another program's tables",
                                 [](const fs::path& file) {
                                   ExecSql(file,
                                           "CREATE TABLE scores(name TEXT, points INTEGER);"
                                           "INSERT INTO scores VALUES('x', 1);");
                                 }},
                      DamageCase{
                          "OurIdWrongColumns", "no such column: value",
                          [](const fs::path& file) {
                            ExecSql(file,
                                    "PRAGMA application_id = 1162302292;"
                                    "CREATE TABLE settings(key TEXT PRIMARY KEY, number INTEGER);");
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTableTest, DamagedFileTakesTheFirstFreeNumber) {
  WriteBytes(File("settings.db.damaged-1"), "older");
  WriteBytes(File("settings.db.damaged-2-wal"), "older wal");
  WriteBytes(File("settings.db"), std::string(600, 'g'));
  LogCapture log;
  SettingsTable table(folder_);
  EXPECT_TRUE(HasLineContaining(log, "moved aside to " + File("settings.db.damaged-3").string()));
  EXPECT_EQ(ReadFile("settings.db.damaged-1"), "older");
  EXPECT_TRUE(ReadFile("settings.db.damaged-3") == std::string(600, 'g'));
}

// The folder cannot be made (a file sits in its place): the game still runs on a table in
// memory, and says so.
TEST_F(SettingsTableTest, UnusableFolderKeepsTheTableInMemory) {
  WriteBytes(File("blocker"), "a file, not a folder");
  const fs::path folder = File("blocker") / "data";
  LogCapture log;
  SettingsTable table(folder);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("Settings: cannot create the folder of " +
                                         (folder / "settings.db").string() + " ("));
  EXPECT_TRUE(log.lines()[0].ends_with(
      "; starting from first-launch values, and progress will not be saved this session"));
  EXPECT_FALSE(table.saving());
  int calls = 0;
  table.SetWriteListener([&](std::string_view, const SettingValue&) { ++calls; });
  table.SetInt("CountLevel", 2);
  table.SetString("ADD_LEVEL", "{}");
  EXPECT_EQ(table.GetInt("CountLevel"), 2);
  EXPECT_EQ(table.GetString("ADD_LEVEL"), "{}");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.lines().size(), 1u);
}

// The child writes "k<i>" = i and then "counter" = i, and reports i on the pipe once both
// returned. It starts after the counter a killed predecessor left.
[[noreturn]] void RunWriter(const fs::path& folder, int reportFd) {
  LogSinks::SetEcho(false);
  LogCapture log;
  SettingsTable table(folder);
  for (int i = table.HasKey("counter") ? table.GetInt("counter") + 1 : 0;; ++i) {
    table.SetInt("k" + std::to_string(i), i);
    table.SetInt("counter", i);
    if (!log.lines().empty()) _exit(2);  // a failed write must not be reported
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

// A writer process is killed with SIGKILL at random moments, again and again; after each kill
// the file opens cleanly and holds every write the writer saw committed.
TEST_F(SettingsTableTest, KilledWriterLosesNoCommittedWrite) {
  Random random(20240611);
  const int rounds = 40;
  int lastReported = -1;
  int roundsWithWrites = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(folder_, fds[1]);
    }
    close(fds[1]);
    const int before = lastReported;
    int reported;
    auto take = [&] {
      EXPECT_EQ(reported, lastReported + 1);
      lastReported = reported;
    };
    // Even rounds may land in the writer's open and first-launch creation; odd rounds wait for
    // its first committed write, so a loaded machine still gets kills mid-write.
    if (round % 2 == 1 && read(fds[0], &reported, sizeof reported) == sizeof reported) take();
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 40000)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    while (read(fds[0], &reported, sizeof reported) == sizeof reported) take();
    close(fds[0]);
    roundsWithWrites += lastReported > before;

    LogCapture log;
    SettingsTable table(folder_);
    EXPECT_THAT(log.lines(), IsEmpty());
    ASSERT_FALSE(fs::exists(File("settings.db.damaged-1")));
    for (int i = 0; i <= lastReported; ++i) {
      ASSERT_EQ(table.GetInt("k" + std::to_string(i), -1), i);
    }
    // At most the one write after the last report may have landed too.
    const int counter = table.GetInt("counter", -1);
    EXPECT_TRUE(counter == lastReported || counter == lastReported + 1) << counter;
    lastReported = counter;
  }
  EXPECT_GE(roundsWithWrites, rounds / 2);
}

// What the file holds under `key`, in SQL's quoted form, read through a connection of the
// test's own; "" when absent.
std::string StoredSql(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT quote(value) FROM settings WHERE key = ?1", -1, &statement,
                     nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string out;
  if (sqlite3_step(statement) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return out;
}

void Pass(int fd) {
  const char byte = 1;
  ASSERT_EQ(write(fd, &byte, 1), 1);
}
void Await(int fd) {
  char byte;
  ASSERT_EQ(read(fd, &byte, 1), 1);
}

// A process that dies inside a batch leaves none of it; a finished batch is all there, and the
// listener hears of each write only once it is committed.
TEST_F(SettingsTableTest, BatchLandsWholeOrNotAtAll) {
  EXPECT_EQ(InChild([&] {
              SettingsTable table(folder_);
              table.Batch([&] {
                table.SetInt("a", 1);
                table.SetString("b", "x");
                _exit(0);
              });
            }),
            0);
  SettingsTable table(folder_);
  EXPECT_FALSE(table.HasKey("a"));
  EXPECT_FALSE(table.HasKey("b"));
  std::vector<std::string> heard;
  table.SetWriteListener([&](std::string_view key, const SettingValue&) {
    heard.emplace_back(key);
    EXPECT_NE(StoredSql(table.path(), std::string(key)), "") << key;
  });
  table.Batch([&] {
    table.SetInt("a", 1);
    table.Batch([&] { table.SetString("b", "x"); });
    EXPECT_EQ(table.GetInt("a"), 1);  // the batch reads its own writes
    EXPECT_THAT(heard, IsEmpty());
  });
  EXPECT_THAT(heard, ElementsAre("a", "b"));
}

// Values this table never writes, and a text read as an integer: each reads as the default with
// one log line and stays stored; a write over it keeps it under "<key>_DAMAGED", and a later
// damage of the same key under "<key>_DAMAGED_2", never over the first copy.
TEST_F(SettingsTableTest, UnreadableValuesGiveTheDefaultAndAreKeptWhenReplaced) {
  struct Case {
    std::string key;
    std::string sql;
    std::string shown;
  };
  const Case cases[] = {
      {"HighScore", "1099511627776", "1099511627776"},
      {"CountLevel", "-2147483649", "-2147483649"},
      {"Sound", "X'00FF'", "a blob of 2 bytes"},
      {"Vibrate", "NULL", "NULL"},
      {"Sensitivity", "'3'", "\"3\""},
      {"Big", "1.0e+300", "1e+300"},
  };
  { SettingsTable create(folder_); }
  for (const Case& c : cases)
    ExecSql(File("settings.db"), "INSERT INTO settings VALUES('" + c.key + "', " + c.sql + ")");
  {
    LogCapture log;
    SettingsTable table(folder_);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_TRUE(table.HasKey(c.key));
      EXPECT_EQ(table.GetInt(c.key, -1), -1);
      EXPECT_EQ(table.GetInt(c.key, -1), -1);
      EXPECT_TRUE(log.Contains("Settings: \"" + c.key + "\" holds " + c.shown +
                               ", not an integer; reading -1 and keeping what is stored"));
    }
    EXPECT_EQ(log.lines().size(), std::size(cases));  // once per key
    EXPECT_EQ(table.GetFloat("Big", 0.5f), 0.5f);     // beyond single precision
  }
  for (const Case& c : cases) EXPECT_EQ(StoredSql(File("settings.db"), c.key), c.sql) << c.key;
  {
    SettingsTable table(folder_);
    EXPECT_EQ(table.GetInt("Sensitivity"), 0);  // a readable text is kept only once misread
    for (const Case& c : cases) table.SetInt(c.key, 5);
    for (const Case& c : cases) EXPECT_EQ(table.GetInt(c.key), 5) << c.key;
  }
  for (const Case& c : cases)
    EXPECT_EQ(StoredSql(File("settings.db"), c.key + "_DAMAGED"), c.sql) << c.key;

  ExecSql(File("settings.db"), "UPDATE settings SET value = 2199023255552 WHERE key = 'HighScore'");
  {
    SettingsTable table(folder_);
    table.SetInt("HighScore", 6);  // unreadable even unread
  }
  EXPECT_EQ(StoredSql(File("settings.db"), "HighScore_DAMAGED"), "1099511627776");
  EXPECT_EQ(StoredSql(File("settings.db"), "HighScore_DAMAGED_2"), "2199023255552");
  EXPECT_EQ(StoredSql(File("settings.db"), "HighScore"), "6");
}

struct UnwritableCase {
  const char* name;
  bool beforeOpen;  // the folder is unwritable from the start, or becomes so mid-game
  std::function<void(const fs::path& folder)> restrict;
};

class SettingsUnwritableTest : public SettingsTableTest,
                               public ::testing::WithParamInterface<UnwritableCase> {};

// A folder that cannot be written still shows the stored progress; this session's writes are
// read back from memory, one line says they will not be saved, and the file is left as it was.
TEST_P(SettingsUnwritableTest, StoredValuesShowAndWritesStayInMemory) {
  const std::string record = R"({"listLevelPassed":[1,2,3,4,5,6,7]})";
  {
    SettingsTable table(folder_);
    table.SetInt("HighScore", 7000);
    table.SetString("ADD_LEVEL", record);
  }
  const int status = InChild([&] {
    LogCapture log;
    if (GetParam().beforeOpen) GetParam().restrict(folder_);
    SettingsTable table(folder_);
    if (!GetParam().beforeOpen) {
      EXPECT_TRUE(table.saving());
      GetParam().restrict(folder_);
    }
    EXPECT_EQ(table.GetInt("HighScore"), 7000);
    EXPECT_EQ(table.GetString("ADD_LEVEL"), record);
    table.SetInt("HighScore", 9000);
    table.SetInt("CountLevel", 2);
    EXPECT_EQ(table.GetInt("HighScore"), 9000);
    EXPECT_EQ(table.GetInt("CountLevel"), 2);
    EXPECT_FALSE(table.saving());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].ends_with(
        "; the stored values are read, but progress will not be saved this session"))
        << log.lines()[0];
  });
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(status, 0);
  LogCapture log;
  SettingsTable table(folder_);
  EXPECT_THAT(log.lines(), IsEmpty());
  EXPECT_EQ(table.GetInt("HighScore"), 7000);
  EXPECT_FALSE(table.HasKey("CountLevel"));
}

INSTANTIATE_TEST_SUITE_P(Folders, SettingsUnwritableTest,
                         ::testing::Values(UnwritableCase{"ReadOnlyFolder", true, MakeReadOnly},
                                           UnwritableCase{"FullDiskAtStart", true, FillDisk},
                                           UnwritableCase{"FullDiskMidGame", false, FillDisk}),
                         [](const auto& info) { return std::string(info.param.name); });

// A table whose last commit lives only in its WAL: the writer stopped before any checkpoint and
// the -shm is gone, as after a crash and a copy to another machine.
void LeaveInWal(const fs::path& folder, const std::string& record) {
  { SettingsTable(folder).SetString("ADD_LEVEL", R"({"listLevelPassed":[1]})"); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "settings.db").c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const std::string sql = "UPDATE settings SET value = '" + record + "' WHERE key = 'ADD_LEVEL'";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  fs::remove(folder / "settings.db-shm");
  ASSERT_GT(fs::file_size(folder / "settings.db-wal"), 0u);
}

// A read-only folder is read with its WAL: what the log says is read is the last commit.
TEST_F(SettingsTableTest, ReadOnlyFolderReadsTheCommitsInTheWal) {
  const std::string record = R"({"listLevelPassed":[1,2,3,4,5,6]})";
  LeaveInWal(folder_, record);
  EXPECT_EQ(InChild([&] {
              MakeReadOnly(folder_);
              LogCapture log;
              SettingsTable table(folder_);
              EXPECT_EQ(table.GetString("ADD_LEVEL"), record);
              ASSERT_EQ(log.lines().size(), 1u);
              EXPECT_NE(
                  log.lines()[0].find("(the folder is read-only); the stored values are read"),
                  std::string::npos)
                  << log.lines()[0];
            }),
            0);
  fs::permissions(folder_, fs::perms::owner_all);
}

// A kill between the renames of a move aside leaves the damaged file's WAL under the table's
// name; the next start puts it beside the file it belongs to, so the pair still opens whole.
TEST_F(SettingsTableTest, AMoveAsideCutShortKeepsTheDamagedFileWithItsWal) {
  const std::string record = R"({"listLevelPassed":[1,2,3,4,5,6,7,8]})";
  LeaveInWal(folder_, record);
  WriteBytes(File("settings.db.damaged-1"), "an older damaged file");
  WriteBytes(File("settings.db.damaged-1-wal"), "its wal");
  fs::rename(File("settings.db"), File("settings.db.damaged-2"));  // where the kill came
  {
    LogCapture log;
    SettingsTable table(folder_);
    EXPECT_THAT(log.lines(), ElementsAre("Settings: " + File("settings.db-wal").string() +
                                         " was left behind by a move aside; it now lies beside " +
                                         File("settings.db.damaged-2").string()));
    EXPECT_TRUE(table.saving());
    EXPECT_FALSE(table.HasKey("ADD_LEVEL"));
  }
  EXPECT_EQ(ReadFile("settings.db.damaged-1-wal"), "its wal");
  EXPECT_EQ(StoredSql(File("settings.db.damaged-2"), "ADD_LEVEL"), "'" + record + "'");
}

// Another program holding the write lock never holds up the game: writes wait in memory, in
// order, read back at once, and are stored (a batch as one) once the lock is free.
TEST_F(SettingsTableTest, WritesWaitInMemoryWhileAnotherProgramHoldsTheLock) {
  SettingsTable table(folder_);
  table.SetInt("k", 1);
  table.SetString("gone", "x");
  std::vector<std::string> heard;
  table.SetWriteListener(
      [&](std::string_view key, const SettingValue&) { heard.emplace_back(key); });

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(table.path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  table.SetInt("k", 2);
  table.Batch([&] {
    table.SetInt("a", 1);
    table.SetInt("b", 2);
  });
  table.DeleteKey("gone");
  EXPECT_EQ(table.GetInt("k"), 2);
  EXPECT_EQ(table.GetInt("b"), 2);
  EXPECT_FALSE(table.HasKey("gone"));
  ASSERT_EQ(table.All().size(), 3u);
  EXPECT_EQ(table.waiting(), 3u);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_THAT(log.lines(), ElementsAre("Settings: " + table.path().string() +
                                       " is locked by another program; writes wait in memory "
                                       "until it is free"));
  table.Retry();
  EXPECT_EQ(table.waiting(), 3u);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  table.Retry();
  EXPECT_EQ(table.waiting(), 0u);
  EXPECT_THAT(heard, ElementsAre("k", "a", "b"));
  EXPECT_EQ(log.lines().back(), "Settings: " + table.path().string() +
                                    " is free again; the writes that waited are stored");
  EXPECT_EQ(StoredSql(File("settings.db"), "k"), "2");
  EXPECT_EQ(StoredSql(File("settings.db"), "b"), "2");
  EXPECT_EQ(StoredSql(File("settings.db"), "gone"), "");
}

// A lock held past the table's end: the writes that waited are kept beside the file, read back
// by the next opening while the lock still holds, and stored, once and in order, when it is free.
TEST_F(SettingsTableTest, WritesThatOutwaitTheLockGoInAtTheNextOpening) {
  { SettingsTable(folder_).SetInt("openApp", 1); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File("settings.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    SettingsTable table(folder_);
    table.SetInt("openApp", 2);
    table.Batch([&] {
      table.SetString("ADD_LEVEL", "[1,2]");
      table.SetFloat("volume", 0.3f);
    });
  }
  EXPECT_TRUE(fs::exists(File("settings.db.pending")));
  {
    SettingsTable table(folder_);
    EXPECT_EQ(table.GetInt("openApp"), 2);
    EXPECT_EQ(table.GetFloat("volume"), 0.3f);
    table.SetInt("openApp", table.GetInt("openApp") + 1);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  {
    SettingsTable table(folder_);
    EXPECT_EQ(table.waiting(), 0u);
    EXPECT_EQ(table.GetInt("openApp"), 3);
  }
  EXPECT_FALSE(fs::exists(File("settings.db.pending")));
  EXPECT_EQ(StoredSql(File("settings.db"), "openApp"), "3");
  EXPECT_EQ(StoredSql(File("settings.db"), "ADD_LEVEL"), "'[1,2]'");
}

// Two copies of the game on one folder: the second reads what the first stored but writes
// nothing to the file, so its stale high score and record never replace the first's newer ones.
TEST_F(SettingsTableTest, SecondCopyNeverWritesOverTheFirst) {
  int toFirst[2], toSecond[2];
  ASSERT_EQ(pipe(toFirst), 0);
  ASSERT_EQ(pipe(toSecond), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    {
      SettingsTable table(folder_);
      table.SetInt("HighScore", 5000);
      table.SetString("ADD_LEVEL", "[1,2,3]");
      Pass(toSecond[1]);
      Await(toFirst[0]);
      table.SetInt("HighScore", 8000);
      table.SetString("ADD_LEVEL", "[1,2,3,4]");
      Pass(toSecond[1]);
      Await(toFirst[0]);
    }
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  Await(toSecond[0]);
  {
    LogCapture log;
    SettingsTable second(folder_);
    EXPECT_TRUE(second.heldByAnotherCopy());
    EXPECT_FALSE(second.saving());
    EXPECT_THAT(log.lines(), ElementsAre("Settings: " + File("settings.db").string() +
                                         " is in use by another copy of the game; the stored "
                                         "values are read, but progress will not be saved this "
                                         "session"));
    EXPECT_EQ(second.GetInt("HighScore"), 5000);
    Pass(toFirst[1]);
    Await(toSecond[0]);
    // What the second copy believes: its score beats the high score it read.
    if (second.GetInt("HighScore") < 6000) second.SetInt("HighScore", 6000);
    second.SetString("ADD_LEVEL", "[1,2,3,9]");
    EXPECT_EQ(second.GetInt("HighScore"), 6000);
  }
  Pass(toFirst[1]);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SettingsTable after(folder_);
  EXPECT_FALSE(after.heldByAnotherCopy());
  EXPECT_EQ(after.GetInt("HighScore"), 8000);
  EXPECT_EQ(after.GetString("ADD_LEVEL"), "[1,2,3,4]");
}

}  // namespace
}  // namespace eg
