#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "game/GameData.h"
#include "support/TempDir.h"

namespace {

const char* const kFirstLaunchKeys[] = {"CountLevel",  "HighScore",       "IsGameStartedFirstTime",
                                        "Sensitivity", "SensitivityReal", "Sound",
                                        "Vibrate"};

std::vector<std::string> Keys(const eg::SettingsTable& table) {
  std::vector<std::string> keys;
  for (const auto& entry : table.All()) keys.push_back(entry.key);
  return keys;
}

// Builds a scene of GameData on `table`; `onWrite` hears each settings write as the trace does.
void StartGame(eg::SettingsTable& table, std::function<void()> onWrite = nullptr) {
  eg::Scene scene;
  scene.SetSettings(&table);
  if (onWrite)
    scene.trace.SetSink([&](const eg::Trace::Json& record) {
      if (record["kind"] == "settings.write") onWrite();
    });
  scene.Build([](eg::Scene& s) { s.CreateObject("GameData").AddComponent<GameData>(); });
}

// A first launch killed right after any of its reported writes leaves all seven values or none.
TEST(FirstLaunchTest, KilledFirstLaunchLeavesAllOrNothing) {
  eg::LogSinks::SetEcho(false);
  for (int kill = 1; kill <= 7; ++kill) {
    SCOPED_TRACE("killed after write " + std::to_string(kill));
    TempDir dir;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eg::SettingsTable table(dir.path());
      int writes = 0;
      StartGame(table, [&] {
        if (++writes == kill) _exit(0);
      });
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    eg::SettingsTable table(dir.path());
    const std::vector<std::string> keys = Keys(table);
    EXPECT_TRUE(keys.empty() || keys == std::vector<std::string>(std::begin(kFirstLaunchKeys),
                                                                 std::end(kFirstLaunchKeys)))
        << testing::PrintToString(keys);
  }
  eg::LogSinks::SetEcho(true);
}

// The marker is there but keys are lost (an older build, a hand edit): each start puts them back
// with their first-launch values and says so, and leaves the stored ones alone.
TEST(FirstLaunchTest, MissingKeysAreFilledInAtEveryStart) {
  TempDir dir;
  eg::SettingsTable table(dir.path());
  table.SetInt("IsGameStartedFirstTime", 0);
  table.SetInt("HighScore", 4200);
  table.SetInt("Sound", 1);
  eg::LogCapture log;
  eg::LogSinks::SetEcho(false);
  StartGame(table);
  eg::LogSinks::SetEcho(true);
  EXPECT_THAT(Keys(table), testing::ElementsAreArray(kFirstLaunchKeys));
  EXPECT_EQ(table.GetInt("HighScore"), 4200);
  EXPECT_EQ(table.GetInt("Sound"), 1);
  EXPECT_EQ(table.GetInt("Sensitivity"), 1);
  EXPECT_EQ(table.GetFloat("SensitivityReal"), 0.3f);
  EXPECT_EQ(table.GetInt("CountLevel"), 1);
  EXPECT_TRUE(
      log.Contains("GameData: \"SensitivityReal\" was missing; set to its first-launch value"));
  EXPECT_EQ(log.lines().size(), 4u);
  log.Clear();
  StartGame(table);
  EXPECT_THAT(log.lines(), testing::IsEmpty());
}

}  // namespace
