#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "integration/GameProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct ExitStatusTest : testing::Test {
  TempDir scratch;
  TempDir data;

  GameRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--data-dir", data.path().string()});
    return RunGame(args, scratch.path());
  }
};

// Values that cannot be meant are refused with a plain line before the game opens anything.
TEST_F(ExitStatusTest, NonsenseValuesAreRefusedPlainly) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--seconds", "nan"},
       "--seconds: expected a number of seconds from 0 to 1000000, not \"nan\""},
      {{"--seconds", "inf"}, "not \"inf\""},
      {{"--seconds", "1e308"}, "not \"1e308\""},
      {{"--seconds", "-1"}, "not \"-1\""},
      {{"--level", "1.5"}, "--level: expected a whole number from 1 to 99, not \"1.5\""},
      {{"--level", "100"}, "not \"100\""},
      {{"--data-dir", ""}, "--data-dir: expected a folder, not an empty name"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const GameRun run = Run(args);
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.err, testing::HasSubstr(message));
    EXPECT_LT(run.err.size(), 200u);  // no 309-digit range
    EXPECT_FALSE(fs::exists(data.path() / "settings.db"));
  }
}

// An output that cannot be written or flushed fails the run, with a line naming it.
TEST_F(ExitStatusTest, UnwritableOutputsFailTheRun) {
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/full", "cannot write"},
      {"/proc/version", "cannot write"},
      {"/proc/no-such-folder/out", "cannot write"},
      {scratch.path().string(), "is a folder, not a file"},
  };
  for (const char* flag : {"--trace", "--screenshot"}) {
    for (const auto& [path, message] : cases) {
      SCOPED_TRACE(std::string(flag) + " " + path);
      const GameRun run = Run({"--frames", "2", flag, path});
      EXPECT_NE(run.status, 0);
      EXPECT_THAT(run.err, testing::HasSubstr(message));
    }
  }
}

// A window's picture of its last frame that cannot be written fails the run too.
TEST_F(ExitStatusTest, AnUnwritableWindowScreenshotFailsTheRun) {
  const std::pair<const char*, const char*> env[] = {
      {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"EG_ALLOW_DUMMY_VIDEO", "1"}};
  for (const auto& [name, value] : env) setenv(name, value, 1);
  const GameRun run =
      RunGame({"--frames", "2", "--data-dir", data.path().string(), "--screenshot", "/dev/full"},
              scratch.path());
  for (const auto& [name, value] : env) unsetenv(name);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_THAT(run.err, testing::HasSubstr("cannot write the screenshot /dev/full"));
  EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("no display")));
}

// The trace or screenshot aimed at the settings file or a companion, under any spelling, is
// refused before anything is opened, and the stored progress stays as it was.
TEST_F(ExitStatusTest, OutputsNeverOverwriteTheSettings) {
  ASSERT_EQ(Run({"--frames", "2"}).status, 0);
  const fs::path settings = data.path() / "settings.db";
  const std::string before = ReadAll(settings);
  ASSERT_FALSE(before.empty());
  fs::create_symlink(settings, scratch.path() / "link.png");
  const std::string paths[] = {
      settings.string(),
      (data.path() / "." / "settings.db-wal").string(),
      (data.path() / "settings.db-shm").string(),
      (data.path() / "settings.db.lock").string(),
      (scratch.path() / "link.png").string(),
  };
  for (const char* flag : {"--trace", "--screenshot"}) {
    for (const std::string& path : paths) {
      SCOPED_TRACE(std::string(flag) + " " + path);
      const GameRun run = Run({"--frames", "2", flag, path});
      EXPECT_EQ(run.status, 2);
      EXPECT_THAT(run.err, testing::HasSubstr("writing there would destroy the player's progress"));
    }
  }
  EXPECT_EQ(ReadAll(settings), before);
  EXPECT_FALSE(fs::exists(data.path() / "settings.db-wal"));
}

// Standard error carries warnings alone, and every console line with --verbose; standard
// output is the state alone either way.
TEST_F(ExitStatusTest, StandardOutputHoldsOnlyTheState) {
  const GameRun quiet = Run({"--frames", "30", "--level", "1"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  const GameRun run = Run({"--frames", "30", "--level", "1", "--state", "--verbose"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.err, testing::HasSubstr("TarnSDK: Init"));
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
  const auto state = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_TRUE(state.contains("settings"));
}

}  // namespace
