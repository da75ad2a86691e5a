// The screen flow through the binary itself: past the tally and home again with clicks, and the
// first half with the keyboard alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/GameRun.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// A headless run of `args` with `script`, its trace, its final state and its last frame.
struct FlowOutcome {
  GameRun run;
  std::vector<Json> trace;  // input., ui. and time.scale records only
  Json state;
  std::filesystem::path screenshot;
};

FlowOutcome RunScripted(const TempDir& dir, const std::string& args, const std::string& script) {
  const auto scriptPath = dir.path() / "script.jsonl";
  const auto tracePath = dir.path() / "trace.jsonl";
  std::ofstream(scriptPath) << script;
  FlowOutcome out;
  out.screenshot = dir.path() / "last.png";
  out.run = RunGame("--headless " + args + " --state --script " + scriptPath.string() +
                    " --trace " + tracePath.string() + " --screenshot " + out.screenshot.string() +
                    " --data-dir " + (dir.path() / "data").string());
  for (auto& r : ReadTrace(tracePath)) {
    const std::string kind = r["kind"];
    if (kind.starts_with("input.") || kind.starts_with("ui.") || kind == "time.scale")
      out.trace.push_back(r);
  }
  if (!out.run.stdoutLines.empty()) out.state = Json::parse(out.run.stdoutLines.back());
  return out;
}

// A key pressed at `at` and let go a tenth of a second later.
std::string Press(double at, const std::string& key) {
  return "{\"at\": " + std::to_string(at) + ", \"key\": \"" + key + "\", \"down\": true}\n" +
         "{\"at\": " + std::to_string(at + 0.1) + ", \"key\": \"" + key + "\", \"down\": false}\n";
}

std::vector<std::string> Clicked(const std::vector<Json>& trace) {
  std::vector<std::string> widgets;
  for (const auto& r : trace)
    if (r["kind"] == "input.click") widgets.push_back(r["widget"]);
  return widgets;
}

int Count(const std::vector<Json>& trace, const std::string& kind) {
  int n = 0;
  for (const auto& r : trace) n += r["kind"] == kind;
  return n;
}

// Time of the first record of `kind` naming `name` (in "name" or "widget"), or -1.
double FirstAt(const std::vector<Json>& trace, const std::string& kind, const std::string& name) {
  for (const auto& r : trace)
    if (r["kind"] == kind && r.value("name", r.value("widget", "")) == name)
      return r["rt"].get<double>();
  return -1;
}

}  // namespace

// With seed 1 the bot clears level 1 in about 37 s; the tally lets go of input 2.5 s later.
TEST(ScriptedFlow, BotWinsLevelOneThenTallyNextLevelHomeAndBackToTheTitle) {
  TempDir dir;
  const FlowOutcome out = RunScripted(dir, "--level 1 --autoplay --seed 1 --verbose",
                                      "{\"at\": 41.5, \"click\": \"btnNextLevel\"}\n"
                                      "{\"at\": 45.5, \"click\": \"btnPause\"}\n"
                                      "{\"at\": 46.5, \"click\": \"btnHomeInPause\"}\n"
                                      "{\"at\": 50.5, \"click\": \"btnBackToMenu\"}\n"
                                      "{\"at\": 52.5, \"click\": \"btnStart\"}\n");
  ASSERT_EQ(out.run.status, 0) << out.run.stderrText;

  const double tally = FirstAt(out.trace, "ui.show", "Total");
  ASSERT_GT(tally, 0) << "the tally never came up";
  EXPECT_LT(tally, 41.5);
  EXPECT_NE(out.run.stderrText.find("level_completed_1"), std::string::npos);
  // The title's start button can be pressed again only once it is back on the screen.
  EXPECT_EQ(Clicked(out.trace),
            (std::vector<std::string>{"BtnNextLevel", "BtnPause", "BtnHomeInPause", "BtnBackToMenu",
                                      "BtnStart"}));
  EXPECT_EQ(Count(out.trace, "input.missed"), 0);
  EXPECT_GT(FirstAt(out.trace, "ui.hide", "Total"), tally);
  EXPECT_GT(FirstAt(out.trace, "ui.show", "Start"), FirstAt(out.trace, "input.click", "BtnPause"));

  // Home from level 2: the level select (the "Start" element) is in front again.
  EXPECT_EQ(out.state["game"]["level"], 2);
  EXPECT_EQ(out.state["game"]["highScore"], 1000);
  EXPECT_EQ(out.state["time"]["scale"], 1.0);
  const auto& elements = out.state["ui"]["elements"];
  EXPECT_NE(std::find(elements.begin(), elements.end(), "Start"), elements.end()) << elements;
  EXPECT_FALSE(out.state["ui"]["controls"].get<bool>());
  EXPECT_TRUE(std::filesystem::exists(out.screenshot));
}

// The focus shows from the start on each screen's default button, so the first Enter acts.
TEST(ScriptedFlow, KeysAloneTitleToLevelSelectToBattleToPauseAndBack) {
  TempDir dir;
  const FlowOutcome out = RunScripted(
      dir, "", Press(3.8, "Enter") + Press(7, "Enter") + Press(11, "Escape") + Press(12, "Escape"));
  ASSERT_EQ(out.run.status, 0) << out.run.stderrText;
  EXPECT_EQ(Clicked(out.trace), (std::vector<std::string>{"BtnStart", "LevelButton_1(Clone)",
                                                          "BtnPause", "BtnResume"}));
  EXPECT_EQ(Count(out.trace, "input.missed"), 0);
  EXPECT_NEAR(FirstAt(out.trace, "input.click", "BtnStart"), 3.8, 0.05);
  EXPECT_NEAR(FirstAt(out.trace, "ui.show", "Pause"), 11, 0.05);

  std::vector<double> scales;
  for (const auto& r : out.trace)
    if (r["kind"] == "time.scale") scales.push_back(r["value"]);
  EXPECT_EQ(scales, (std::vector<double>{0, 1}));

  EXPECT_EQ(out.state["game"]["stateGame"], "PLAY");
  EXPECT_EQ(out.state["game"]["level"], 1);
  EXPECT_EQ(out.state["time"]["scale"], 1.0);
  EXPECT_EQ(out.state["ui"]["elements"], Json::array({"ControlllerButtons"}));
  EXPECT_TRUE(out.state["ui"]["controls"].get<bool>());
}

// Escape on the title asks whether to quit: Escape again answers no, Enter yes, and the run ends
// on that frame with every stored value in place for the next launch.
TEST(ScriptedFlow, EscapeOnTheTitleAsksToQuitAndEnterQuits) {
  TempDir dir;
  const FlowOutcome out = RunScripted(
      dir, "--seconds 30",
      Press(3.5, "Escape") + Press(4, "Escape") + Press(4.5, "Escape") + Press(5, "Enter"));
  ASSERT_EQ(out.run.status, 0) << out.run.stderrText;
  EXPECT_EQ(Clicked(out.trace), (std::vector<std::string>{"BtnQuitNo", "BtnQuitYes"}));
  EXPECT_NEAR(out.state["time"]["t"].get<double>(), 5.0, 0.05);
  const GameRun again =
      RunGame("--headless --frames 2 --state --data-dir " + (dir.path() / "data").string());
  ASSERT_EQ(again.status, 0) << again.stderrText;
  EXPECT_EQ(Json::parse(again.stdoutLines.back())["settings"]["openCount"], 2);
}
