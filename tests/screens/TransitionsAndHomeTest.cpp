// The ways on from a tally and the ways home: next level and restart through their curtains,
// home from the pause panel and from both tallies, each onto the page of the highest level
// reached.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battlefield/LevelCount.h"
#include "combat/PlayerController.h"
#include "engine/Text.h"
#include "game/LevelPassed.h"
#include "screens/ScreenRig.h"
#include "support/Found.h"

using testing::ElementsAreArray;

namespace {

bool InControl(const ScreenRig& r) {
  const eg::GameObject* tank = r.gc->clonePlayer.Get();
  return tank && tank->GetComponent<PlayerController>()->enabled();
}

std::vector<int> Range(int from, int to) {
  // Both ends are included: Range(10, 18) gives nine ids, one full page. With `from` above `to`
  // the list is empty.
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

}  // namespace

TEST(NextLevel, FromSevenTheCurtainShowsEightTheRecordGainsItAndTheTankComesAt4s) {
  ScreenRig r(ScreenRig::Record("{\"listLevelPassed\":[1,7]}"));
  r.OpenLevelSelect();
  r.PlayFromSelect(7);
  // Set before the win, since the tally that WinLevel brings up counts towards these numbers, and
  // the click below has to catch it before the total reaches 40.
  r.gc->enemy4Killed = 4;
  r.gc->enemy4killedScore = 2000;
  r.gc->totalEnemyKilled = 40;
  r.WinLevel();
  r.Seconds(3.1);  // the next button is in; kind 4 has not started, the total is counting
  ASSERT_TRUE(r.ui->btnNextLevel->gameObject().activeInHierarchy());
  r.Click(r.ui->btnNextLevel.Get());
  const std::string total = r.ui->totalEnemyKilledText->text;
  // Anything but 40 shows that the click came in the middle of the count; the same text must still
  // stand 4.1 s later.
  EXPECT_NE(total, "40");
  EXPECT_EQ(r.lc->level, 8);
  EXPECT_EQ(r.ui->levelInChangingScreen->text, "8");
  EXPECT_TRUE(r.Blocking());
  r.Seconds(1.4);
  EXPECT_EQ(r.table.GetString("ADD_LEVEL"), "{\"listLevelPassed\":[1,7,8]}");
  r.Seconds(2.4);  // 3.8 s
  // 3.8 s lies between two beats: the layer is gone from 3.5 s, but the tank steers only from 4.0
  // s, which the next step to 4.1 s passes.
  EXPECT_FALSE(InControl(r));
  EXPECT_TRUE(r.Blocking() == false);
  r.Seconds(0.3);  // 4.1 s
  EXPECT_TRUE(InControl(r));
  // The tally stopped where the click found it.
  EXPECT_EQ(r.ui->totalEnemyKilledText->text, total);
  EXPECT_EQ(r.ui->enemy4KilledText->text, "0");
}

TEST(NextLevel, ALevelReachedAgainIsNotAddedTwice) {
  // Next after 1 is 2, which the record already holds, so winning and going on must both leave the
  // list as it is.
  ScreenRig r(ScreenRig::Record("{\"listLevelPassed\":[1,2]}"));
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  r.WinLevel();
  r.Seconds(3.1);
  r.Click(r.ui->btnNextLevel.Get());
  r.Seconds(1.5);
  EXPECT_EQ(r.table.GetString("ADD_LEVEL"), "{\"listLevelPassed\":[1,2]}");
}

TEST(NextLevel, TheWinStoresTheLevelReachedOnceBeforeAnyNext) {
  struct Case {
    int level;
    const char* before;
    const char* afterWin;
  };
  // Winning 7 adds 8; winning 1 finds 2 already stored; the last level has none after it, so its
  // record stays unchanged.
  const Case cases[] = {
      {7, "{\"listLevelPassed\":[1,7]}", "{\"listLevelPassed\":[1,7,8]}"},
      {1, "{\"listLevelPassed\":[1,2]}", "{\"listLevelPassed\":[1,2]}"},
      {kLevelCount, "{\"listLevelPassed\":[1,99]}", "{\"listLevelPassed\":[1,99]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ScreenRig r(ScreenRig::Record(c.before));
    r.OpenLevelSelect();  // on the page of the highest level reached, which holds c.level
    r.PlayFromSelect(c.level);
    r.WinLevel();
    // Stored at once: a window closed on the tally keeps it.
    EXPECT_EQ(r.table.GetString("ADD_LEVEL"), c.afterWin);
    // The last level has no next one to go on to, so the second half, that the next button adds
    // nothing more, does not apply to it.
    if (c.level == kLevelCount) continue;
    r.Seconds(3.1);
    r.Click(r.ui->btnNextLevel.Get());
    r.Seconds(1.5);
    EXPECT_EQ(r.table.GetString("ADD_LEVEL"), c.afterWin);
  }
}

TEST(Restart, TheLostLevelComesBackWithItsMusicThreeLivesAndBackgroundZero) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  // A value other than 0, so that the reset after the click can be seen.
  r.gc->orderBG = 2;
  r.LoseLevel();
  ASSERT_TRUE(r.ui->btnRestart->gameObject().activeInHierarchy());
  // Records before the click are left out: the loss itself has already played and traced its
  // sounds.
  const size_t before = r.trace.size();
  r.Click(r.ui->btnRestart.Get());
  EXPECT_EQ(r.gc->stateGame, GameController::state::PLAY);
  EXPECT_EQ(r.Count("sound.play", "menuMusic2", before), 1);
  EXPECT_EQ(r.Count("sound.stop", "lose", before), 1);
  EXPECT_TRUE(r.Traced("vibrate", before).empty());
  EXPECT_EQ(r.ui->levelInChangingScreen->text, "1");
  EXPECT_EQ(r.gc->orderBG, 0);
  EXPECT_EQ(r.ui->playerLifeText->text, "3");
  // The restart hands over control at 2.3 s, so the checks at 2.2 s and 2.4 s bracket it.
  r.Seconds(2.2);
  EXPECT_FALSE(InControl(r));
  r.Seconds(0.2);  // 2.4 s: in control from 2.3 s
  EXPECT_TRUE(InControl(r));
  EXPECT_EQ(r.lc->level, 1);
}

TEST(Home, FromThePausePanelOntoTheSecondPage) {
  ScreenRig r(ScreenRig::Record("{\"listLevelPassed\":[1,12]}"));
  r.OpenLevelSelect();  // on the page of the highest level reached
  // A page holds nine levels, 1 to 9 and then 10 to 18, so a record that reaches 12 opens the
  // second one.
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(10, 18)));
  r.PlayFromSelect(12);
  r.Click(r.ui->btnPause.Get());
  // Seconds counts frames, 36 of them here, so it plays on just the same once the pause has
  // brought timeScale to 0.
  r.Seconds(0.6);
  ASSERT_EQ(r.scene.time.timeScale, 0);
  r.Click(r.ui->btnHomeInPause.Get());
  EXPECT_EQ(r.scene.time.timeScale, 1);
  EXPECT_FALSE(r.gc->clonePlayer);
  EXPECT_TRUE(r.Shown("Start"));
  EXPECT_TRUE(r.Blocking());
  r.Seconds(0.6);
  EXPECT_FALSE(r.Shown("Pause"));
  EXPECT_FLOAT_EQ(r.ui->pnSetting->transform().localPosition().y, 601);
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(10, 18)));
  EXPECT_TRUE(Found(r.LevelButton(12), "level button 12").GetComponent<eg::Button>()->interactable);
  r.Seconds(0.5);  // 1.1 s
  EXPECT_FALSE(r.Blocking());
  EXPECT_EQ(r.gc->playerLifeCount, 3);
  EXPECT_FLOAT_EQ(r.ui->blackScreenLeftControll->color.a, 1);
  // The next start shows its caption again.
  r.PlayFromSelect(12);
  EXPECT_TRUE(InControl(r));
}

TEST(Home, FromTheGameOverTallyTheMenuMusicComesBackAndThreeLivesWait) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  // With no lives left, the 3 shown at the next start can come only from a reset on the way.
  r.gc->playerLifeCount = 0;
  r.LoseLevel();
  const size_t before = r.trace.size();
  r.Click(r.ui->btnHome.Get());
  EXPECT_EQ(r.Count("sound.stop", "lose", before), 1);
  EXPECT_EQ(r.Count("sound.play", "menuMusic2", before), 1);
  r.Seconds(1.1);
  EXPECT_FALSE(r.Shown("Total"));
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(1, 9)));
  r.PlayFromSelect(1);
  EXPECT_EQ(r.ui->playerLifeText->text, "3");
  EXPECT_EQ(r.ui->levelInChangingScreen->color.a, 0);  // faded out again by the opening
}

TEST(Home, FromTheLastLevelsTallyThroughTheEndGameButton) {
  ScreenRig r;
  r.OpenLevelSelect();
  // Started by direct calls, because the page a fresh record opens on stops at level 9.
  r.ui->SetLevelIndex(kLevelCount);
  r.ui->PlayLevel();
  r.Seconds(2.6);
  r.WinLevel();
  // The longer wait fits the tally above level ten, whose next button comes only at 4.5 s.
  r.Seconds(4.6);
  ASSERT_TRUE(r.ui->btnEndGame->activeInHierarchy());
  const size_t before = r.trace.size();
  r.Click(r.ui->btnEndGame.Get());
  EXPECT_EQ(r.Count("sound.stop", "victory", before), 1);
  EXPECT_EQ(r.Count("sound.play", "menuMusic2", before), 1);
  EXPECT_FALSE(r.ui->btnEndGame->activeSelf());
  r.Seconds(1.1);
  EXPECT_FALSE(r.Shown("Total"));
  EXPECT_TRUE(r.Shown("Start"));
  EXPECT_FALSE(r.Blocking());
}

TEST(Home, AfterALevelStartedFromTheCommandLineLandsOnItsPage) {
  ScreenRig r(ScreenRig::Record("{\"listLevelPassed\":[1,12]}"));
  // The rig's first frame has already started the title, so this call has to end a running
  // entrance; the intro must be gone one frame later.
  r.ui->PlayLevelDirectly(12);
  EXPECT_FLOAT_EQ(r.ui->leftControll->transform().localPosition().x, 0);
  r.Frames(1);
  EXPECT_EQ(r.scene.Find("Black_Background"), nullptr);
  r.Seconds(3.5);  // past the whole title entrance, which stays skipped
  EXPECT_TRUE(InControl(r));
  EXPECT_EQ(r.lc->level, 12);
  r.Click(r.ui->btnPause.Get());
  r.Seconds(0.6);
  r.Click(r.ui->btnHomeInPause.Get());
  r.Seconds(1.1);
  EXPECT_THAT(r.LevelIds(), ElementsAreArray(Range(10, 18)));
  EXPECT_TRUE(Found(r.LevelButton(12), "level button 12").GetComponent<eg::Button>()->interactable);
  // The start button was not pressed here, yet the title's buttons must be out of the way and the
  // level panel in place, so that going back can bring start from x -850 to 0.
  EXPECT_FLOAT_EQ(r.ui->btnStart->transform().localPosition().x, -850);
  EXPECT_FLOAT_EQ(r.ui->btnTutorial->transform().localPosition().y, -400);
  EXPECT_FLOAT_EQ(r.ui->levelChoosingPanel->transform().localPosition().y, -15);
  // Back to the title brings the title buttons in as usual.
  r.Click(r.ui->btnBackToMenu.Get());
  r.Seconds(1);
  EXPECT_FLOAT_EQ(r.ui->btnStart->transform().localPosition().x, 0);
  EXPECT_TRUE(r.ui->btnLeaderBoard->activeSelf());
}
