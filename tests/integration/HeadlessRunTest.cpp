// Runs the game binary as a player's machine would and reads what it writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/GameRun.h"
#include "support/ContentErrors.h"
#include "support/TempDir.h"

// Each run gets a folder of its own, so the second is a first launch as well; with a shared data
// folder it would find the settings of the first, and its trace could differ.
TEST(HeadlessRun, SameSeedWritesTheSameTraceApartFromRealTime) {
  std::vector<std::vector<nlohmann::json>> traces;
  for (int i = 0; i < 2; ++i) {
    TempDir dir;
    auto trace = dir.path() / "trace.jsonl";
    GameRun run = RunGame("--headless --level 2 --autoplay --seconds 25 --seed 5 --data-dir " +
                          (dir.path() / "data").string() + " --trace " + trace.string());
    ASSERT_EQ(run.status, 0);
    traces.push_back(ReadTrace(trace));
  }
  ASSERT_FALSE(traces[0].empty());
  EXPECT_EQ(content_errors::InTrace(traces[0]), std::vector<std::string>{});
  // The loop indexes both traces by the size of the first, so unequal sizes have to end the test
  // here.
  ASSERT_EQ(traces[0].size(), traces[1].size());
  for (size_t i = 0; i < traces[0].size(); ++i) {
    // Checked before the erase below, which would pass over a missing "rt" in silence.
    for (const char* field : {"t", "rt", "frame", "kind"})
      ASSERT_TRUE(traces[0][i].contains(field)) << traces[0][i].dump();
    traces[0][i].erase("rt");
    traces[1][i].erase("rt");
    EXPECT_EQ(traces[0][i], traces[1][i]);
  }
  EXPECT_EQ(traces[0][0]["kind"], "settings.write");
  EXPECT_EQ(traces[0][0]["key"], "IsGameStartedFirstTime");
  // At launch: "startgame", then one of the two menu tunes.
  std::vector<std::string> sounds;
  for (const auto& r : traces[0])
    if (r["kind"] == "sound.play") sounds.push_back(r["name"]);
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[0], "startgame");
  EXPECT_TRUE(sounds[1] == "menuMusic" || sounds[1] == "menuMusic2") << sounds[1];
}

TEST(HeadlessRun, StateIsTheLastLineAndADamagedTableStartsFresh) {
  TempDir dir;
  auto data = dir.path() / "data";
  std::filesystem::create_directories(data);
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // game starts.
  std::ofstream(data / "settings.db") << "this is not a database, just a scribble";
  auto trace = dir.path() / "trace.jsonl";
  GameRun run = RunGame("--headless --frames 3 --state --data-dir " + data.string() + " --trace " +
                        trace.string());
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.stdoutLines.empty());
  auto state = nlohmann::json::parse(run.stdoutLines.back());
  EXPECT_EQ(state["settings"]["CountLevel"], 1);
  // The parsed value is a double, so the state has to print 0.3 itself; a float 0.3 widened to
  // double, about 0.300000012, would not be equal.
  EXPECT_EQ(state["settings"]["SensitivityReal"], 0.3);
  EXPECT_TRUE(std::filesystem::exists(data / "settings.db.damaged-1"));

  bool logged = false;
  // The kind is tested first because a const json must not be indexed with a key it lacks.
  for (const auto& r : ReadTrace(trace))
    if (r["kind"] == "log" && r["text"].get<std::string>().find("damaged") != std::string::npos)
      logged = true;
  EXPECT_TRUE(logged);
}

TEST(HeadlessRun, BadFlagsFailWithAMessage) {
  // The status is what pclose returns, a wait status and not the exit code: on Linux an exit with
  // 2 reads as 512. So only zero or non-zero is tested.
  EXPECT_NE(RunGame("--no-such-flag").status, 0);
  EXPECT_NE(RunGame("--headless --seconds 1 --frames 2").status, 0);
}

TEST(HeadlessRun, TheBotWinsLevelOneAndTheTraceTellsItInOrder) {
  TempDir dir;
  auto trace = dir.path() / "trace.jsonl";
  GameRun run = RunGame("--headless --level 1 --autoplay --seed 1 --seconds 180 --data-dir " +
                        (dir.path() / "data").string() + " --trace " + trace.string());
  ASSERT_EQ(run.status, 0);
  // Each milestone must come after the one before it.
  const std::vector<std::pair<std::string, std::string>> milestones = {
      {"log", "LEVEL: 1"},
      {"log", "TarnSDK: TrackLevelStart"},
      {"sound.play", "victory"},
      {"ui.show", "Total"},
      {"log", "TarnSDK: TrackLevelCompleted"}};
  // Index of the milestone awaited. Other records may lie between, and a match out of turn is
  // ignored: a "victory" before TrackLevelStart moves nothing.
  size_t next = 0;
  bool lost = false;
  const std::vector<nlohmann::json> records = ReadTrace(trace);
  EXPECT_EQ(content_errors::InTrace(records), std::vector<std::string>{});
  for (const auto& r : records) {
    const std::string kind = r["kind"];
    const std::string what = r.contains("text") ? r["text"] : r.contains("name") ? r["name"] : "";
    // Watched through the whole trace, even after the last milestone is reached.
    lost |= kind == "sound.play" && what == "gameover";
    if (next < milestones.size() && kind == milestones[next].first &&
        what == milestones[next].second)
      ++next;
  }
  EXPECT_EQ(next, milestones.size())
      << "stopped before " << milestones[std::min(next, milestones.size() - 1)].second;
  EXPECT_FALSE(lost);
}
