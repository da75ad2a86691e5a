// A scripted run of the whole game: level 1 starts as from the level select, and one crate of
// each kind is put under the player's tank in turn (the test's stand-in for a bonus tank's
// drop). The trace must tell each pick-up by its sounds and log lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CrateTemplates.h"
#include "content/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "game/GameController.h"
#include "screens/UIController.h"
#include "support/ContentErrors.h"
#include "support/TempDir.h"

TEST(ItemRun, ThePlayerPicksUpEachOfTheSixItemsOnce) {
  eg::LogSinks::SetEcho(false);
  TempDir dir;
  eg::SettingsTable table(dir.path());
  eg::Scene scene(11);
  scene.SetSettings(&table);
  std::vector<std::string> heard;  // "sound:<name>" and "log:<text>", in order
  std::vector<std::string> contentErrors;
  scene.trace.SetSink([&](const eg::Trace::Json& r) {
    if (std::string e = content_errors::InRecord(r); !e.empty()) contentErrors.push_back(e);
    if (r["kind"] == "sound.play") heard.push_back("sound:" + r["name"].get<std::string>());
    if (r["kind"] == "log") heard.push_back("log:" + r["text"].get<std::string>());
  });
  scene.Build([](eg::Scene& s) { content::BuildGameScene(s, EG_ASSET_DIR); });
  UIController::instance->SetLevelIndex(1);
  UIController::instance->PlayLevel();
  scene.RunFor(2.5);  // the tank is in control at 2 s

  GameController& gc = *GameController::instance;
  const int scoreBefore = gc.score;
  for (const eg::Template& crate : content::CrateTemplateList()) {
    gc.isShield = true;  // no stray shot may end the run
    eg::GameObject* tank = gc.clonePlayer.Get();
    ASSERT_NE(tank, nullptr) << crate.name;
    scene.Instantiate(crate, tank->transform().position());
    scene.RunFor(1.5);
  }
  EXPECT_EQ(gc.score - scoreBefore >= 6 * 500, true) << gc.score - scoreBefore;

  // What each pick-up must have left in the trace, in order within the item.
  const std::vector<std::vector<std::string>> expected = {
      {"sound:bombeffect", "sound:collect", "sound:explode", "log:TANKS IN LEVEL BEFORE : 10"},
      {"sound:freeze"},
      {"sound:collect"},
      {"sound:collect", "sound:shieldeffect", "log:FIRST"},
      {"sound:collect", "sound:shoveleffect", "log:TURN STEEL"},
      {"sound:collect", "log:BULLET LV.2"},
  };
  size_t at = 0;
  for (size_t item = 0; item < expected.size(); ++item)
    for (const std::string& want : expected[item]) {
      while (at < heard.size() && heard[at] != want) ++at;
      ASSERT_LT(at, heard.size()) << "item " << item << ": no " << want << " after the one before";
      ++at;
    }
  EXPECT_NE(std::find(heard.begin(), heard.end(), "log:AFTER"), heard.end());
  EXPECT_EQ(contentErrors, std::vector<std::string>{});
}
