#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/Log.h"
#include "engine/SettingsTable.h"
#include "game/LevelPassed.h"
#include "integration/GameProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const char* const kFirstLaunchKeys[] = {
    "IsGameStartedFirstTime", "CountLevel", "HighScore", "Sound", "Vibrate", "Sensitivity",
    "SensitivityReal"};

long EnvOr(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// What one look at the folder after a kill found.
struct Progress {
  std::set<int32_t> levels;
  int highScore = 0;
};

// Where the next kill lands: at a random moment, or at the Nth call of a syscall (strace).
struct KillPlan {
  std::string syscall;  ///< empty: a random moment
  long n = 0;
  /// A random kill of a run whose trace is asked to go through a link to the settings' WAL,
  /// which does not exist between runs: the run must be refused.
  bool traceIntoWal = false;
  /// A random kill of a run started with standard output and error closed.
  bool streamsClosed = false;
};

// The game's whole campaign, killed again and again and restarted on the same folder each time:
// by SIGKILL at a random moment, and by a SIGKILL injected at the Nth pwrite64 or fdatasync (the
// stored tables are all the game writes that way), N running through the writes in turn. Every
// few kills the folder starts fresh, and its first run is killed at a write of the first launch,
// the next install at the next write. After each kill the table opens clean, every first-launch
// key is there once the first launch is stored, the passed levels only grow and the high score
// never falls. Some random kills land on runs asked to trace through a dangling link into the
// settings' WAL, or started with their standard streams closed. The game's seed is one whose
// campaign reaches late levels. EG_KILLS sets the number of kills (scripts/kill-test.sh runs
// 1000).
TEST(CampaignKillTest, NoKillLosesProgress) {
  const long kills = EnvOr("EG_KILLS", 9);
  const long installLength = EnvOr("EG_KILL_INSTALL", 3);   // kills per fresh folder
  const long injectedWrites = EnvOr("EG_KILL_WRITES", 40);  // N cycles through 1 .. this
  std::mt19937 random(static_cast<uint32_t>(EnvOr("EG_KILL_SEED", 20261224)));
  const std::string gameSeed = std::to_string(EnvOr("EG_KILL_GAME_SEED", 10));
  TempDir scratch;
  ASSERT_EQ(WaitGame(SpawnProcess("/usr/bin/strace", {"-f", "-qq", "-o", "/dev/null", "true"},
                                  scratch.path() / "out.txt", scratch.path() / "err.txt")),
            0)
      << "strace cannot trace here (scripts/install-deps.sh installs it): "
      << ReadAll(scratch.path() / "err.txt");
  const char* const syscalls[] = {"pwrite64", "fdatasync"};

  std::optional<TempDir> data;
  Progress last;
  bool launched = false;
  long randomKills = 0, injectedKills = 0, firstLaunchKills = 0, installs = 0, refusedTraces = 0;
  int highest = 0, highScore = 0;
  eg::LogSinks::SetEcho(false);
  for (long round = 0; round < kills && !testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    KillPlan plan;
    if (round % installLength == 0) {
      data.emplace();
      last = {};
      launched = false;
      plan = {syscalls[installs / injectedWrites % 2], installs % injectedWrites + 1};
      ++installs;
    } else if (round % 2 == 0) {
      plan = {syscalls[injectedKills / injectedWrites % 2], injectedKills % injectedWrites + 1};
    } else {
      plan.traceIntoWal = randomKills % 4 == 1;
      plan.streamsClosed = randomKills % 4 == 2;
    }
    std::vector<std::string> args = {"--headless", "--autoplay", "--campaign",
                                     "--seconds",  "1000000",    "--seed",
                                     gameSeed,     "--data-dir", data->path().string()};
    if (plan.traceIntoWal) {
      const fs::path wal = scratch.path() / "wal.jsonl";
      fs::remove(wal);
      fs::create_symlink(data->path() / "settings.db-wal", wal);
      args.insert(args.end(), {"--trace", wal.string()});
    }
    const fs::path out = plan.streamsClosed ? fs::path() : scratch.path() / "out.txt";
    const fs::path errFile = plan.streamsClosed ? fs::path() : scratch.path() / "err.txt";
    if (plan.streamsClosed) fs::remove(scratch.path() / "err.txt");
    std::string program = GameBinary();
    if (!plan.syscall.empty()) {
      args.insert(
          args.begin(),
          {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + plan.syscall, "-e",
           "inject=" + plan.syscall + ":signal=KILL:when=" + std::to_string(plan.n), program});
      program = "/usr/bin/strace";
    }
    const pid_t pid = SpawnProcess(program, args, out, errFile);
    ASSERT_GT(pid, 0);
    if (plan.syscall.empty()) {
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
      kill(-pid, SIGKILL);
    }
    // An injected kill lands within seconds; one that never comes is a failure.
    const int status = WaitFor(pid, std::chrono::seconds(120));
    const std::string err = ReadAll(scratch.path() / "err.txt");
    if (plan.traceIntoWal && status == 2) {
      EXPECT_THAT(err, testing::HasSubstr("would destroy the player's progress"));
      ++refusedTraces;
    } else {
      ASSERT_EQ(status, 128 + SIGKILL) << err;
    }
    EXPECT_EQ(ReadAll(data->path() / "settings.db.lock"), "");  // no stream landed there
    EXPECT_THAT(err, testing::Not(testing::HasSubstr("Settings:"))) << err;
    (plan.syscall.empty() ? randomKills : injectedKills) += 1;

    eg::LogCapture log;
    Progress now;
    {
      eg::SettingsTable table(data->path());
      ASSERT_TRUE(table.saving());
      EXPECT_THAT(log.lines(), testing::IsEmpty());
      if (table.HasKey("IsGameStartedFirstTime")) launched = true;
      firstLaunchKills += !launched;
      for (const char* key : kFirstLaunchKeys) EXPECT_EQ(table.HasKey(key), launched) << key;
      const std::string text = table.GetString(LevelPassed::KEY);
      if (!text.empty()) {
        const LevelPassed::Reading reading = LevelPassed::Read(text);
        EXPECT_TRUE(reading.whole) << text;
        now.levels.insert(reading.record.listLevelPassed.begin(),
                          reading.record.listLevelPassed.end());
      }
      now.highScore = table.GetInt("HighScore");
    }
    EXPECT_TRUE(
        std::includes(now.levels.begin(), now.levels.end(), last.levels.begin(), last.levels.end()))
        << "the passed levels went backwards";
    EXPECT_GE(now.highScore, last.highScore);
    for (const auto& entry : fs::directory_iterator(data->path()))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
          << entry.path();
    last = now;
    if (!now.levels.empty()) highest = std::max(highest, *now.levels.rbegin());
    highScore = std::max(highScore, now.highScore);
  }
  eg::LogSinks::SetEcho(true);
  std::cout << "campaign kill run: " << randomKills + injectedKills << " kills (" << randomKills
            << " at random moments, " << injectedKills << " injected at calls 1.." << injectedWrites
            << " of pwrite64 and fdatasync) over " << installs << " fresh installs; "
            << firstLaunchKills << " left no first launch stored; " << refusedTraces
            << " runs refused a trace into the WAL; highest level reached " << highest
            << ", best high score " << highScore << "\n";
  EXPECT_GT(highest, 1);  // the campaign went on from kill to kill
}

}  // namespace
