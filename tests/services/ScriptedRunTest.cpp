// A whole run driven from here as a player would: four levels won one after the other, with
// the full-screen card asked for after levels 2 and 4 and shown only once 130 s have passed.

#include <gtest/gtest.h>

#include <algorithm>

#include "ServicesRig.h"
#include "app/LevelLauncher.h"
#include "battlefield/LevelController.h"
#include "game/GameController.h"
#include "screens/UIController.h"
#include "services/AdsManager.h"

namespace {

// Ends the level as its last kill would: no enemy left on the field or to come.
void WinLevel(ServicesRig& r) {
  for (eg::GameObject* enemy : r.scene.FindGameObjectsWithTag("Enemy")) r.scene.Destroy(enemy);
  LevelController& lc = *LevelController::instance;
  lc.enemyTank1Count = lc.enemyTank2Count = lc.enemyTank3Count = lc.enemyTank4Count = 0;
  lc.allEnemyInLevel = 0;
  lc.allEnemyTanksInBattle = 1;
  GameController::instance->CheckEndLevel();
  r.Frames(2);
}

TEST(ScriptedRun, WinningFourLevelsShowsTheCardAfterTheFourthOnly) {
  ServicesRig r(
      {}, [](eg::Scene& s) { s.CreateObject("LevelLauncher").AddComponent<LevelLauncher>(1); });
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    r.Seconds(5);
    ASSERT_EQ(LevelController::instance->level, level);
    ASSERT_EQ(GameController::instance->stateGame, GameController::state::PLAY);
    WinLevel(r);
    r.Seconds(3);
    const int asked = r.log.Count("TarnSDK: ShowFullScreen");
    EXPECT_EQ(asked, level / 2);
    if (level == 2) {
      EXPECT_EQ(r.log.Count("Not enought wait time"), 1);
      EXPECT_FALSE(r.Shown("HouseAdUI"));
    }
    if (level == 3) {
      // Waits on the tally until the spacing has run from the start of the run.
      while (r.scene.time.unscaledTime < AdsManager::kInterstitialSpacing) r.Frames(60);
    }
    if (level == 4) {
      EXPECT_EQ(r.log.Count("showInterstitial"), 1);
      EXPECT_TRUE(r.Shown("HouseAdUI"));
      r.Tap("btnCloseAd");
      r.Frames(2);
      EXPECT_FALSE(r.Shown("HouseAdUI"));
      EXPECT_TRUE(r.log.Contains("HandleOnInterstitialClosed event received"));
    }
    UIController::instance->ButtonNextLevel();
  }
  const std::vector<std::string> events = r.Analytics();
  const std::vector<std::string> expected = {
      "MenuFirstTime",     "openApp_1",     "firstOpen",         "level_start_1",
      "level_completed_1", "level_start_2", "level_completed_2", "level_start_3",
      "level_completed_3", "level_start_4", "level_completed_4", "ShowFullScreen"};
  EXPECT_EQ(events, expected);
}

}  // namespace
