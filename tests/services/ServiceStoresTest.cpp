// The two service stores against what can be found on disk in their place, and against another
// program holding their write lock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/Log.h"
#include "services/AnalyticsStore.h"
#include "services/GameServicesStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Each store through the same few calls: something written, something read back.
struct StoreUnderTest {
  const char* file;
  const char* label;
  const char* fresh;
  std::function<bool(const fs::path& folder, std::string& error)> openAndWrite;
  std::function<int64_t(const fs::path& folder)> storedRows;  // -1: cannot be read
};

const StoreUnderTest kStores[] = {
    {AnalyticsStore::kFileName, "Analytics", "starting with no events",
     [](const fs::path& folder, std::string& error) {
       AnalyticsStore store;
       return store.Open(folder, error) &&
              store.Append({"openApp_1", "{}", "2027-01-05T00:00:00Z", 1});
     },
     [](const fs::path& folder) -> int64_t {
       AnalyticsStore store;
       std::string error;
       if (!store.OpenForReading(folder, error)) return -1;
       int64_t rows = 0;
       for (const auto& c : store.CountsByDay()) rows += c.count;
       return rows;
     }},
    {GameServicesStore::kFileName, "GameServices", "starting with no profile and no scores",
     [](const fs::path& folder, std::string& error) {
       GameServicesStore store;
       if (!store.Open(folder, error)) return false;
       const auto profile = store.CreateProfile("ACE");
       return profile && store.ReportScore("board.high", profile->playerId, 1000);
     },
     [](const fs::path& folder) -> int64_t {
       GameServicesStore store;
       std::string error;
       if (!store.OpenForReading(folder, error)) return -1;
       return static_cast<int64_t>(store.Top("board.high", 8).size());
     }},
};

struct Damage {
  const char* name;
  const char* reason;
  std::function<void(const fs::path& file)> make;
};

const Damage kDamages[] = {
    {"Garbage", "file is not a database",
     [](const fs::path& file) { std::ofstream(file) << std::string(5000, 'Z'); }},
    {"Cut", "database disk image is malformed",
     [](const fs::path& file) {
       Exec(file,
            "CREATE TABLE t(x); INSERT INTO t SELECT randomblob(900) FROM "
            "(WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 40) "
            "SELECT n FROM c);");
       fs::resize_file(file, 2048);
     }},
    {"Folder", "it is a folder, not a file",
     [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    {"ForeignTables", "it holds another program's tables",
     [](const fs::path& file) {
       Exec(file, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('x');");
     }},
};

class ServiceStoreDamage : public ::testing::TestWithParam<std::tuple<StoreUnderTest, Damage>> {};

// Each damaged file is read without a change, moved aside whole on the next opening with one
// log line, and the fresh store keeps what is written from then on.
TEST_P(ServiceStoreDamage, IsMovedAsideOnceAndAFreshStoreKeepsWrites) {
  const auto& [store, damage] = GetParam();
  TempDir dir;
  const fs::path file = dir.path() / store.file;
  damage.make(file);
  const bool folder = fs::is_directory(file);
  const std::string before = folder ? "" : Bytes(file);
  const auto touched = fs::last_write_time(file);

  EXPECT_EQ(store.storedRows(dir.path()), -1);
  EXPECT_EQ(folder ? "" : Bytes(file), before);
  EXPECT_EQ(fs::last_write_time(file), touched);
  EXPECT_FALSE(fs::exists(file.string() + "-wal") || fs::exists(file.string() + "-shm") ||
               fs::exists(file.string() + ".lock"));
  {
    eg::LogCapture log;
    std::string error;
    ASSERT_TRUE(store.openAndWrite(dir.path(), error)) << error;
    EXPECT_THAT(log.lines(), ElementsAre(std::string(store.label) + ": " + file.string() +
                                         " is damaged (" + damage.reason + "); moved aside to " +
                                         file.string() + ".damaged-1; " + store.fresh));
  }
  if (!folder) {
    EXPECT_EQ(Bytes(file.string() + ".damaged-1"), before);
  }
  EXPECT_EQ(folder, fs::is_directory(file.string() + ".damaged-1"));
  eg::LogCapture log;
  EXPECT_EQ(store.storedRows(dir.path()), 1);
  std::string error;
  EXPECT_TRUE(store.openAndWrite(dir.path(), error)) << error;
  EXPECT_THAT(log.lines(), IsEmpty());
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-2"));
}

INSTANTIATE_TEST_SUITE_P(Files, ServiceStoreDamage,
                         ::testing::Combine(::testing::ValuesIn(kStores),
                                            ::testing::ValuesIn(kDamages)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).label) +
                                  std::get<1>(info.param).name;
                         });

// Another program holding the write lock: writes wait in order without stalling the caller
// and go in once the lock is free.
TEST(ServiceStoreLock, WritesWaitInOrderForAnotherConnectionsLock) {
  TempDir dir;
  AnalyticsStore store;
  std::string error;
  ASSERT_TRUE(store.Open(dir.path(), error)) << error;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / AnalyticsStore::kFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(store.Append({"first", "{}", "2027-01-05T00:00:00Z", 1}));
  EXPECT_TRUE(store.Append({"second", "{}", "2027-01-05T00:00:00Z", 1}));
  EXPECT_EQ(store.waiting(), 2u);
  store.Retry();
  EXPECT_EQ(store.waiting(), 2u);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  store.Retry();
  EXPECT_EQ(store.waiting(), 0u);
  EXPECT_THAT(store.CountsByDay(), testing::SizeIs(2));

  sqlite3_close(other);
}

// Events kept for another program's lock past the store's end go in at the next opening, in
// order and once, whatever a kill or a hand left of the pending file: a line cut short or
// changed is left out, and a pending file whose writes are in already (a kill before it was
// removed) adds nothing.
struct PendingCase {
  const char* name;
  std::function<void(const fs::path& pending)> spoil;
  std::vector<std::string> stored;
};

class ServiceStorePending : public ::testing::TestWithParam<PendingCase> {};

std::vector<std::string> EventNames(const fs::path& file) {
  std::vector<std::string> names;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(
      db, "SELECT name FROM events ORDER BY id",
      [](void* out, int, char** row, char**) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(row[0]);
        return 0;
      },
      &names, nullptr);
  sqlite3_close(db);
  return names;
}

TEST_P(ServiceStorePending, KeptEventsGoInOnceAtTheNextOpening) {
  TempDir dir;
  const fs::path file = dir.path() / AnalyticsStore::kFileName;
  const fs::path pending = dir.path() / (std::string(AnalyticsStore::kFileName) + ".pending");
  std::string error;
  {
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(dir.path(), error)) << error;
    ASSERT_TRUE(store.Append({"a", "{}", "2027-01-05T00:00:00Z", 1}));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store.Append({"b", R"({"gameScore":1200})", "2027-01-05T00:00:01Z", 1}));
    EXPECT_TRUE(store.Append({"c", "{}", "2027-01-05T00:00:02Z", 1}));
    store.Retry();
    EXPECT_EQ(store.waiting(), 2u);
    {
      eg::LogCapture log;
      store.Close(std::chrono::milliseconds(0));
      EXPECT_THAT(log.lines(), ElementsAre(testing::HasSubstr("2 write(s) to " + file.string() +
                                                              " wait in " + pending.string())));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  ASSERT_TRUE(fs::exists(pending));
  GetParam().spoil(pending);
  const std::string left = fs::exists(pending) ? Bytes(pending) : "";
  for (int opening = 0; opening < 2; ++opening) {
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(dir.path(), error)) << error;
    EXPECT_EQ(store.waiting(), 0u);
    EXPECT_FALSE(fs::exists(pending));
    // What a kill after the writes went in, before the file went, would leave.
    if (opening == 0 && !left.empty()) std::ofstream(pending, std::ios::binary) << left;
  }
  EXPECT_EQ(EventNames(file), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ServiceStorePending,
    ::testing::Values(
        PendingCase{"Whole", [](const fs::path&) {}, {"a", "b", "c"}},
        PendingCase{
            "LastLineCut",
            [](const fs::path& pending) { fs::resize_file(pending, fs::file_size(pending) - 5); },
            {"a", "b"}},
        PendingCase{"FirstLineChanged",
                    [](const fs::path& pending) {
                      std::string bytes = Bytes(pending);
                      bytes[bytes.find("1200")] = '9';
                      std::ofstream(pending, std::ios::binary) << bytes;
                    },
                    {"a", "c"}},
        PendingCase{"Empty", [](const fs::path& pending) { fs::resize_file(pending, 0); }, {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile made while another program held the lock outlives the session.
TEST(ServiceStoreLock, AProfileMadeUnderTheLockIsThereAtTheNextOpening) {
  TempDir dir;
  std::string error;
  sqlite3* other = nullptr;
  {
    GameServicesStore store;
    ASSERT_TRUE(store.Open(dir.path(), error)) << error;
    ASSERT_EQ(sqlite3_open((dir.path() / GameServicesStore::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto profile = store.CreateProfile("ACE");
    ASSERT_TRUE(profile);
    EXPECT_TRUE(store.ReportScore("board.high", profile->playerId, 1000));
    store.Close(std::chrono::milliseconds(0));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  GameServicesStore store;
  ASSERT_TRUE(store.Open(dir.path(), error)) << error;
  ASSERT_TRUE(store.LoadProfile());
  EXPECT_EQ(store.LoadProfile()->name, "ACE");
  EXPECT_THAT(store.Top("board.high", 8), testing::SizeIs(1));
}

// A look at the events while the game writes and checkpoints them: every read is one state of
// the store, never a file copied before a checkpoint read with the WAL that came after it.
TEST(ServiceStoreReading, AReadWhileTheStoreCheckpointsIsOneWholeState) {
  TempDir dir;
  std::string error;
  {
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(dir.path(), error)) << error;
  }
  sqlite3* game = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / AnalyticsStore::kFileName).c_str(), &game), SQLITE_OK);
  std::atomic<bool> writing{true};
  // Each checkpoint is followed at once by a write that starts the WAL over; big rows make each
  // copy long enough for the pair to fall in between.
  std::thread writer([&] {
    for (int i = 0; i < 250; ++i) {
      sqlite3_exec(game,
                   "PRAGMA wal_checkpoint(PASSIVE);"
                   "INSERT INTO events(session, name, parameters, at) "
                   "VALUES(1, 'e', hex(randomblob(3000)), '2027-01-05T00:00:00Z');",
                   nullptr, nullptr, nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    writing = false;
  });
  int64_t last = 0;
  int reads = 0;
  while (writing) {
    AnalyticsStore store;
    // A slow machine may never find a quiet moment in this storm of writes: that read fails,
    // but says so.
    if (!store.OpenForReading(dir.path(), error)) {
      EXPECT_THAT(error, testing::HasSubstr("it kept changing while it was copied"));
      continue;
    }
    int64_t events = 0;
    for (const auto& day : store.CountsByDay()) events += day.count;
    EXPECT_GE(events, last) << "read " << reads;
    last = events;
    ++reads;
  }
  writer.join();
  sqlite3_close(game);
  EXPECT_GT(reads, 10);
}

// A disk that fills after a good opening: the write that finds it full fails in plain words, the
// store keeps to memory and says it no longer saves, and what was stored before stays.
TEST(ServiceStoreFullDisk, AWriteOnAFullDiskLeavesTheFileAndSaysSo) {
  TempDir dir;
  EXPECT_EQ(InChild([&] {
              AnalyticsStore store;
              std::string error;
              ASSERT_TRUE(store.Open(dir.path(), error)) << error;
              ASSERT_TRUE(store.Append({"before", "{}", "2027-01-05T00:00:00Z", 1}));
              FillDisk();
              eg::LogCapture log;
              EXPECT_FALSE(store.Append({"after", "{}", "2027-01-05T00:00:01Z", 1}));
              EXPECT_FALSE(store.saving());
              EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const auto& l) {
                return l.find(
                           "(the disk is full); the stored values are read, but no event is "
                           "kept this session") != l.npos;
              })) << testing::PrintToString(log.lines());
            }),
            0);
  EXPECT_EQ(EventNames(dir.path() / AnalyticsStore::kFileName), std::vector<std::string>{"before"});
}

}  // namespace
