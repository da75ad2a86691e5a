#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "engine/SettingsTable.h"
#include "game/LevelPassed.h"
#include "integration/GameProcess.h"
#include "support/TempDir.h"

namespace {

// A second copy of the game on a folder the first is playing on refuses to start, plainly, so
// nothing it holds in memory can ever be written over the first copy's newer progress.
TEST(TwoCopiesTest, SecondCopyRefusesAndNothingGoesBackwards) {
  TempDir data, scratch;
  const std::string folder = data.path().string();
  const std::string record = R"({"listLevelPassed":[1,2,3,4,5,6,7]})";
  {
    eg::SettingsTable table(data.path());
    table.SetString(LevelPassed::KEY, record);
    table.SetInt("HighScore", 50000);
  }
  const pid_t first = SpawnGame(
      {"--headless", "--autoplay", "--campaign", "--seconds", "1000000", "--data-dir", folder},
      scratch.path() / "first-out.txt", scratch.path() / "first-err.txt");
  ASSERT_GT(first, 0);
  // Playing: the level it went on with is under way.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ReadAll(scratch.path() / "first-err.txt").find("LEVEL: 7") == std::string::npos &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));

  const GameRun second =
      RunGame({"--headless", "--autoplay", "--campaign", "--frames", "600", "--data-dir", folder},
              scratch.path());
  EXPECT_EQ(second.status, 2);
  EXPECT_THAT(second.err, testing::HasSubstr("eagleguard: another copy of the game is using " +
                                             folder + "; not starting a second one on it"));
  kill(-first, SIGKILL);
  EXPECT_EQ(WaitGame(first), 128 + SIGKILL);

  eg::LogSinks::SetEcho(false);
  eg::SettingsTable table(data.path());
  eg::LogSinks::SetEcho(true);
  const LevelPassed::Reading stored = LevelPassed::Read(table.GetString(LevelPassed::KEY));
  EXPECT_TRUE(stored.whole);
  for (int level = 1; level <= 7; ++level) EXPECT_TRUE(stored.record.Contains(level)) << level;
  EXPECT_GE(table.GetInt("HighScore"), 50000);
}

}  // namespace
