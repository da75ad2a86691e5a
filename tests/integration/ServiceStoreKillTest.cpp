#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/SettingsTable.h"
#include "integration/GameProcess.h"
#include "services/AnalyticsStore.h"
#include "services/GameServicesStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

long EnvOr(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// What `PRAGMA integrity_check` says of `file`, through a connection like the game's.
std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return answer;
}

// What the stores hold that must never go back.
struct Counts {
  int openApp = 0, openCount = 0;
  int64_t events = 0, best = 0;
};

Counts Look(const fs::path& folder) {
  Counts counts;
  {
    eg::SettingsTable settings(folder);
    counts.openApp = settings.GetInt("openApp");
    counts.openCount = settings.GetInt("openCount");
  }
  AnalyticsStore analytics;
  std::string error;
  if (analytics.OpenForReading(folder, error))
    for (const auto& c : analytics.CountsByDay()) counts.events += c.count;
  GameServicesStore services;
  if (services.OpenForReading(folder, error))
    for (const auto& e : services.Top("", 8)) counts.best = std::max(counts.best, e.score);
  return counts;
}

// One folder, killed again and again: by SIGKILL at a random moment of a campaign run, and by a
// SIGKILL that strace injects at the Nth pwrite64 or fdatasync of a service store's WAL (N
// running 1 .. EG_STORE_KILL_WRITES in turn). Every third run has one of the three stores locked
// by another connection throughout, and is killed at a random moment or at the Nth write or
// fdatasync of the writes it keeps pending. The player has a profile, so won levels report
// their scores. After each kill every store passes PRAGMA integrity_check, none was moved aside,
// and the launch counters, the stored events and the best score never go back. EG_STORE_KILLS
// sets the number of kills (scripts/kill-test.sh runs 300).
TEST(ServiceStoreKillTest, NoKillDamagesAStoreOrTakesACountBack) {
  const long kills = EnvOr("EG_STORE_KILLS", 6);
  const long writes = EnvOr("EG_STORE_KILL_WRITES", 8);
  std::mt19937 random(static_cast<uint32_t>(EnvOr("EG_KILL_SEED", 20270105)));
  TempDir data, scratch;
  {
    GameServicesStore services;
    std::string error;
    ASSERT_TRUE(services.Open(data.path(), error)) << error;
    ASSERT_TRUE(services.CreateProfile("ACE"));
  }
  const char* const targets[] = {AnalyticsStore::kFileName, GameServicesStore::kFileName};
  const char* const stores[] = {eg::SettingsTable::kFileName, AnalyticsStore::kFileName,
                                GameServicesStore::kFileName};
  const char* const syscalls[] = {"pwrite64", "fdatasync"};
  const char* const pendingCalls[] = {"write", "fdatasync"};
  eg::LogSinks::SetEcho(false);
  Counts last;
  long done = 0, random_ = 0, injected = 0, endedAlone = 0, plans = 0, locked = 0;
  for (long round = 0; done < kills && round < 2 * kills && !testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every third run another connection holds one store's write lock throughout.
    const bool lockHeld = round % 3 == 2;
    const bool inject = lockHeld ? round / 3 % 2 == 0 : round % 3 == 0;
    const fs::path lockedStore = data.path() / stores[round / 3 % 3];
    sqlite3* holder = nullptr;
    if (lockHeld) {
      ASSERT_EQ(sqlite3_open(lockedStore.c_str(), &holder), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // A random kill needs a run that outlasts it; an injected one that never comes (a run with
    // fewer writes) ends the run by itself.
    std::vector<std::string> args = {"--headless",
                                     "--autoplay",
                                     "--campaign",
                                     "--seconds",
                                     inject ? "3000" : "1000000",
                                     "--seed",
                                     std::to_string(round),
                                     "--data-dir",
                                     data.path().string()};
    std::string program = GameBinary();
    if (inject && lockHeld) {
      // The first few writes kept pending: the store's first events and values of the run.
      const long k = round / 6;
      const std::string call = pendingCalls[k % 2];
      args.insert(
          args.begin(),
          {"-f", "-qq", "-o", "/dev/null", "-P", lockedStore.string() + ".pending", "-e",
           "trace=" + call, "-e",
           "inject=" + call + ":signal=KILL:when=" + std::to_string(k / 2 % 3 + 1), program});
      program = "/usr/bin/strace";
    } else if (inject) {
      // The next write in turn, whether or not the last plan's write ever came.
      const long k = plans++;
      const std::string call = syscalls[k / writes % 2];
      const fs::path wal = data.path() / (std::string(targets[k / (2 * writes) % 2]) + "-wal");
      args.insert(
          args.begin(),
          {"-f", "-qq", "-o", "/dev/null", "-P", wal.string(), "-e", "trace=" + call, "-e",
           "inject=" + call + ":signal=KILL:when=" + std::to_string(k % writes + 1), program});
      program = "/usr/bin/strace";
    }
    const pid_t pid =
        SpawnProcess(program, args, scratch.path() / "out.txt", scratch.path() / "err.txt");
    ASSERT_GT(pid, 0);
    if (!inject) {
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
      kill(-pid, SIGKILL);
    }
    const int status = WaitFor(pid, std::chrono::seconds(120));
    const std::string err = ReadAll(scratch.path() / "err.txt");
    if (holder) {
      sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(holder);
      locked += status != 0;
    }
    if (status == 0) {
      ++endedAlone;  // the run never made that many writes: no kill this round
    } else {
      ASSERT_EQ(status, 128 + SIGKILL) << err;
      ++done;
      (inject ? injected : random_) += 1;
    }
    EXPECT_THAT(err, testing::Not(testing::HasSubstr("damaged"))) << err;
    for (const char* file :
         {eg::SettingsTable::kFileName, AnalyticsStore::kFileName, GameServicesStore::kFileName})
      EXPECT_EQ(IntegrityOf(data.path() / file), "ok") << file;
    const Counts now = Look(data.path());
    EXPECT_GE(now.openApp, last.openApp);
    EXPECT_GE(now.openCount, last.openCount);
    EXPECT_GE(now.events, last.events);
    EXPECT_GE(now.best, last.best);
    for (const auto& entry : fs::directory_iterator(data.path()))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
          << entry.path();
    last = now;
  }
  eg::LogSinks::SetEcho(true);
  std::cout << "service store kill run: " << done << " kills (" << random_ << " at random moments, "
            << injected << " injected by strace: at calls 1.." << writes
            << " of pwrite64 and fdatasync on analytics.db-wal and gameservices.db-wal, or at a "
               "write or fdatasync of a locked store's pending file; "
            << locked << " of all with a store locked by another connection), " << endedAlone
            << " runs ended before their kill; launches counted " << last.openApp
            << ", events stored " << last.events << ", best score " << last.best << "\n";
  EXPECT_EQ(done, kills);
}

}  // namespace
