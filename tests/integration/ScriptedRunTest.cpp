// The binary driven from outside: timed inputs, the screen size, the whole state, and what it
// does on a machine with no display.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/GameRun.h"
#include "support/TempDir.h"

namespace {

// The name is fixed, so a second call with the same folder replaces the earlier script. The stream
// is a temporary and closes within its statement, so the text is on disk when the path is
// returned.
std::filesystem::path WriteScript(const TempDir& dir, const std::string& text) {
  const auto path = dir.path() / "script.jsonl";
  std::ofstream(path) << text;
  return path;
}

// Begins with a space so that it can be appended straight to other arguments. Runs that share a
// TempDir share their stores too.
std::string DataDir(const TempDir& dir) {
  return " --data-dir " + (dir.path() / "data").string();
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& png) {
  std::ifstream in(png, std::ios::binary);
  // 24 bytes reach to the end of the height: 8 of signature, 8 of chunk length and type, then 4
  // each for width and height. The zero fill makes a file that cannot be opened come out as 0 by
  // 0.
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // PNG stores numbers with the high byte first: the bytes 0, 0, 5, 0 give 5 << 8, which is 1280.
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

}  // namespace

// The first click falls inside the blocked 2.5 s and the second after it, so the same button gives
// one miss and one click.
TEST(ScriptedRun, ClicksGoThroughTheGatesOfATouchAndEachLeavesARecord) {
  TempDir dir;
  const auto trace = dir.path() / "trace.jsonl";
  // The level start blocks input for 2.5 s.
  const auto script = WriteScript(dir,
                                  "{\"at\": 1, \"click\": \"FireButton\"}\n"
                                  "{\"at\": 3, \"click\": \"FireButton\"}\n"
                                  "{\"at\": 3.2, \"joystick\": [0.5, 0]}\n"
                                  "{\"at\": 3.6, \"joystick\": [0, 0]}\n"
                                  "{\"at\": 4.5, \"click\": \"btnNextLevel\"}\n");
  GameRun run = RunGame("--headless --level 1 --state --script " + script.string() + " --trace " +
                        trace.string() + DataDir(dir));
  ASSERT_EQ(run.status, 0) << run.stderrText;
  std::vector<nlohmann::json> inputs;
  for (const auto& r : ReadTrace(trace))
    if (r["kind"].get<std::string>().starts_with("input.")) inputs.push_back(r);
  // Five script lines leave four records, because the joystick's push and its return to centre
  // count as one click. The count is asserted since the checks below index up to 3.
  ASSERT_EQ(inputs.size(), 4u);
  EXPECT_EQ(inputs[0]["kind"], "input.missed");
  EXPECT_EQ(inputs[0]["under"], "BlockingLayer");
  EXPECT_EQ(inputs[1]["kind"], "input.click");
  EXPECT_EQ(inputs[1]["widget"], "FireButton");
  EXPECT_NEAR(inputs[1]["rt"].get<double>(), 3, 0.02);
  EXPECT_EQ(inputs[2]["kind"], "input.click");  // the stick let go where it was pressed
  EXPECT_EQ(inputs[2]["widget"], "Joystick");
  EXPECT_EQ(inputs[3]["kind"], "input.missed");  // the tally is not up
  // Headless, the run lasts until a second after the last input.
  const auto state = nlohmann::json::parse(run.stdoutLines.back());
  // The last input is at 4.5 s, and the extra second brings the end to 5.5 s.
  EXPECT_NEAR(state["time"]["rt"].get<double>(), 5.5, 0.02);
}

TEST(ScriptedRun, ABadScriptStopsBeforeTheRunAndAMissingWidgetFailsIt) {
  TempDir dir;
  const auto trace = dir.path() / "trace.jsonl";
  // The first line is valid and only the second has an unknown key, so the message must give the
  // line number, and the good line must not have been played.
  auto script = WriteScript(dir, "{\"at\": 1, \"click\": \"btnStart\"}\n{\"at\": 2, \"kye\": 1}\n");
  GameRun bad = RunGame("--headless --script " + script.string() + " --trace " + trace.string() +
                        DataDir(dir));
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.stderrText.find("line 2: "), std::string::npos) << bad.stderrText;
  // No trace file may exist: the script is refused as a whole before the run opens its outputs.
  EXPECT_FALSE(std::filesystem::exists(trace));
  EXPECT_NE(RunGame("--headless --script " + (dir.path() / "none.jsonl").string()).status, 0);

  // This script reads well and fails only once the click comes due, so the error shows in the exit
  // status after a run that did start.
  script = WriteScript(dir, "{\"at\": 0.5, \"click\": \"NoSuchWidget\"}\n");
  GameRun missing = RunGame("--headless --script " + script.string() + DataDir(dir));
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.stderrText.find("found no widget"), std::string::npos) << missing.stderrText;
}

TEST(ScriptedRun, SizeSetsTheHeadlessScreenAndRefusesWhatIsNoSize) {
  TempDir dir;
  const auto shot = dir.path() / "shot.png";
  GameRun run = RunGame("--headless --frames 2 --size 2340x1080 --screenshot " + shot.string() +
                        DataDir(dir));
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(PngSize(shot), std::make_pair(2340, 1080));
  // The same data folder is used again without --size, so the default of 1280 by 720 also shows
  // that the earlier size was not kept. The new image replaces the old one at the same path.
  ASSERT_EQ(RunGame("--headless --frames 1 --screenshot " + shot.string() + DataDir(dir)).status,
            0);
  EXPECT_EQ(PngSize(shot), std::make_pair(1280, 720));

  // One case for each way to go wrong: a zero side, no separator, a side left out, a negative
  // side, a third part, a side too large, a letter among the digits and a space inside.
  for (const char* size : {"0x720", "1280", "1280x", "x720", "-5x10", "1280x720x3", "99999x10",
                           "12a0x720", "1280 x720"}) {
    // The quotes keep "1280 x720" together as one argument; unquoted, the shell would split it at
    // the space.
    GameRun bad =
        RunGame("--headless --frames 1 --size '" + std::string(size) + "'" + DataDir(dir));
    EXPECT_NE(bad.status, 0) << size;
    EXPECT_NE(bad.stderrText.find("WIDTHxHEIGHT"), std::string::npos) << size << bad.stderrText;
  }
}

TEST(ScriptedRun, StateHoldsTheGameTheClocksTheUiAndTheObjects) {
  TempDir dir;
  GameRun run = RunGame("--headless --level 3 --seconds 3 --state" + DataDir(dir));
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto state = nlohmann::json::parse(run.stdoutLines.back());
  // CountLevel reads 1 in this fresh data folder although the run was started on level 3.
  EXPECT_EQ(state["settings"]["CountLevel"], 1);
  const auto& game = state["game"];
  EXPECT_EQ(game["level"], 3);
  EXPECT_EQ(game["lives"], 3);
  EXPECT_EQ(game["stateGame"], "PLAY");
  EXPECT_GT(game["allEnemyInLevel"].get<int>(), 0);
  // These counters are checked for presence and type only, not for a value.
  for (const char* counter : {"score", "highScore", "allEnemyTanksInBattle", "enemyTank1Count",
                              "enemyTank2Count", "enemyTank3Count", "enemyTank4Count"})
    EXPECT_TRUE(game[counter].is_number_integer()) << counter;
  EXPECT_EQ(state["time"]["scale"], 1);
  // Three seconds at time scale 1 must give a game clock of 3, and they end half a second after
  // the level start stops blocking input.
  EXPECT_NEAR(state["time"]["t"].get<double>(), 3, 1e-6);
  const auto& ui = state["ui"];
  EXPECT_FALSE(ui["blocking"].get<bool>());  // free again 2.5 s into the level
  EXPECT_TRUE(ui["controls"].get<bool>());
  EXPECT_TRUE(ui["multiTouch"].is_boolean());
  EXPECT_TRUE(ui["elements"].is_array());
  const auto& objects = state["objects"];
  EXPECT_NE(std::find(objects.begin(), objects.end(), "Player(Clone)"), objects.end());
  EXPECT_NE(std::find(objects.begin(), objects.end(), "UIController"), objects.end());
}

TEST(NoDisplay, ABareLaunchSaysSoAndPlaysTheDemo) {
  // Either SDL driver starts without a screen, and both must be treated as having no display. Each
  // pass has its own folder, so the second starts with no stores or image from the first.
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    TempDir dir;
    const auto shot = dir.path() / "demo.png";
    // No --headless here: the launch has to notice the lack of a display by itself and fall back
    // to the demo.
    GameRun run = RunGame("--screenshot " + shot.string() + DataDir(dir),
                          std::string("SDL_VIDEODRIVER=") + driver + " SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::string& err = run.stderrText;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("demo    10 s  score"), std::string::npos) << err;
    // Winning and losing are both accepted, so the test asks only that the demo reached the end of
    // level 1.
    EXPECT_TRUE(err.find("demo: level 1 won") != std::string::npos ||
                err.find("demo: level 1 lost") != std::string::npos)
        << err;
    EXPECT_NE(err.find("last frame saved to " + shot.string()), std::string::npos) << err;
    EXPECT_EQ(PngSize(shot), std::make_pair(1280, 720));
  }
}

TEST(NoDisplay, AMeasuringRunMayKeepTheDummyWindow) {
  TempDir dir;
  // The environment variable lets the run keep the dummy driver's window instead of turning to the
  // demo, and --frames 30 gives it an end. The check is that the "no display" message stays away.
  GameRun run = RunGame("--frames 30" + DataDir(dir),
                        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy EG_ALLOW_DUMMY_VIDEO=1");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("no display"), std::string::npos) << run.stderrText;
}
