/*
 * Puts the level controller through its work in a headless scene: placing a map, filling the
 * counts of a wave, and releasing tanks from one named repeating timer per kind. A test writes the
 * level number first, then starts the map or the wave, lets scene time pass, and reads the
 * remaining counts, the pending timers and the objects tagged "Enemy". The counts, the freeze flag
 * and the number of tanks in battle are shared public state, so several tests write them by hand
 * to bring about the end of a level, a kill or a freeze.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BattlefieldRig.h"
#include "combat/TankLayout.h"

TEST(LevelController, MapTemplatesRepeatAfterFifty) {
  struct Case {
    int level, map;
  };
  // The cases fit map = (level - 1) % 50 + 1: level 50 gives 49 + 1 = 50, level 51 wraps to 1, and
  // level 99 gives 98 % 50 + 1 = 49.
  for (Case c : {Case{1, 1}, Case{50, 50}, Case{51, 1}, Case{99, 49}}) {
    BattlefieldRig rig;
    rig.level->level = c.level;
    rig.level->InitNewLevel();
    // Stops the test here on null, because the next lines dereference the placed map.
    ASSERT_NE(rig.level->placedLevel(), nullptr) << c.level;
    EXPECT_EQ(rig.level->placedLevel()->name, content::LevelTemplateName(c.map) + "(Clone)");
    EXPECT_EQ(rig.level->placedLevel()->transform().parent(),
              &rig.level->initLevelPos->transform());
    rig.level->DestroyOldLevel();
    // The map is looked for again after a frame has passed, not straight after the request to
    // destroy it.
    rig.scene.Frame(eg::Scene::kHeadlessFrame);
    EXPECT_EQ(rig.level->placedLevel(), nullptr);
  }
}

TEST(LevelController, LevelOneReleasesTenLightTanksFromTwoSecondsOn) {
  BattlefieldRig rig;
  // The capture has to exist before the wave starts. ElementsAre then demands these two lines in
  // this order and no others.
  eg::LogCapture log;
  // Touches the stored bullet level beforehand, so that reading 1 below shows the start of a wave
  // resetting it.
  GameData::PlusLevelBullet(2);
  rig.level->level = 1;
  rig.level->InitEnemyWave();
  EXPECT_THAT(log.lines(), testing::ElementsAre("LEVEL: 1", "TarnSDK: TrackLevelStart"));
  EXPECT_EQ(GameData::GetLevelBullet(), 1);
  EXPECT_EQ(rig.level->enemyTank1Count, 10);
  EXPECT_EQ(rig.level->allEnemyInLevel, 10);
  EXPECT_EQ(rig.ui->enemy1CountText->text, "10");
  EXPECT_TRUE(rig.level->IsInvoking("WaitForInitEnemyTank_1"));
  EXPECT_FALSE(rig.level->IsInvoking("WaitForInitEnemyTank_2"));

  // The two runs add up to 4.01 s. Nothing may enter in the first 1.99 s, and exactly one tank
  // must have entered by the end.
  rig.Run(1.99);
  EXPECT_EQ(rig.EnemiesOnField(), 0);
  rig.Run(2.02);
  EXPECT_EQ(rig.EnemiesOnField(), 1);
  EXPECT_EQ(rig.level->enemyTank1Count, 9);
  // This counter runs one ahead of the field: one tank gives 2, and a full field of four gives 5.
  EXPECT_EQ(rig.level->allEnemyTanksInBattle, 2);
  EXPECT_EQ(rig.ui->enemy1CountText->text, "9");
  eg::GameObject* tank = rig.scene.FindWithTag("Enemy");
  EXPECT_EQ(tank->name, "Enemy_1(Clone)");
  EXPECT_NEAR(tank->transform().position().y, 4.4f, 1e-5);
}

TEST(LevelController, AtMostFourTanksEnterAndTheNextWaitsForRoom) {
  BattlefieldRig rig;
  rig.level->level = 99;
  rig.level->InitEnemyWave();
  // Forty seconds is ample time for the field to fill up and for the timers to keep calling
  // against a full field.
  rig.Run(40);
  EXPECT_EQ(rig.EnemiesOnField(), 4);
  EXPECT_EQ(rig.level->allEnemyTanksInBattle, 5);
  const int left = rig.level->enemyTank1Count + rig.level->enemyTank2Count +
                   rig.level->enemyTank3Count + rig.level->enemyTank4Count;
  // Level 99 brings 40 tanks in all: 4 released and 36 still waiting. A call that finds no room
  // must not use up a tank.
  EXPECT_EQ(left, 36);
  // A tank leaves the field: the next call of a timer lets one in.
  rig.scene.Destroy(rig.scene.FindWithTag("Enemy"));
  // Destroying the object directly bypasses the kill logic, so the counter is lowered by hand from
  // 5 to 4. Without this the controller would still see a full field.
  rig.level->allEnemyTanksInBattle -= 1;
  rig.Run(3);
  EXPECT_EQ(rig.EnemiesOnField(), 4);
  EXPECT_EQ(rig.level->allEnemyTanksInBattle, 5);
}

TEST(LevelController, FreezeHoldsReleasesWhileTheTimersRun) {
  BattlefieldRig rig;
  rig.level->level = 1;
  rig.level->InitEnemyWave();
  // The freeze begins after the timers have started. Ten seconds is far beyond the 4 s in which
  // the first light tank is otherwise due.
  rig.game->cantMove = true;
  rig.Run(10);
  EXPECT_EQ(rig.EnemiesOnField(), 0);
  // The timer must outlive the freeze, since nothing restarts it once the flag is cleared.
  EXPECT_TRUE(rig.level->IsInvoking("WaitForInitEnemyTank_1"));
  rig.game->cantMove = false;
  rig.Run(4.1);
  EXPECT_GE(rig.EnemiesOnField(), 1);
}

TEST(LevelController, AKindsTimerStopsWithinAFrameOfItsLastTank) {
  BattlefieldRig rig;
  rig.level->level = 11;  // 14 light tanks and one armoured one
  rig.level->InitEnemyWave();
  EXPECT_TRUE(rig.level->IsInvoking("WaitForInitEnemyTank_2"));
  rig.Run(5.05);  // the armoured timer's first call lies within 3 to 5 s
  // The single armoured tank has been released. The 0.05 s beyond the latest first call leaves
  // time for the frame that cancels its timer.
  EXPECT_EQ(rig.level->enemyTank2Count, 0);
  EXPECT_FALSE(rig.level->IsInvoking("WaitForInitEnemyTank_2"));
  EXPECT_TRUE(rig.level->IsInvoking("WaitForInitEnemyTank_1"));

  // Level end sets every count to 0: all timers go in the next frame.
  for (int32_t* count : {&rig.level->enemyTank1Count, &rig.level->enemyTank2Count,
                         &rig.level->enemyTank3Count, &rig.level->enemyTank4Count})
    *count = 0;
  rig.scene.Frame(eg::Scene::kHeadlessFrame);
  EXPECT_FALSE(rig.level->IsInvoking("WaitForInitEnemyTank_1"));
}

TEST(LevelController, LevelZeroAndOneHundredBuildNothing) {
  // The nearest numbers outside the playable range of 1 to 99.
  for (int number : {0, 100}) {
    BattlefieldRig rig;
    eg::LogCapture log;
    rig.level->level = number;
    rig.level->InitEnemyWave();
    EXPECT_EQ(rig.level->placedLevel(), nullptr);
    EXPECT_EQ(rig.level->allEnemyInLevel, 0);
    EXPECT_FALSE(rig.level->IsInvoking("WaitForInitEnemyTank_1"));
    // Level 1 writes two lines at this point, so an empty log shows that the call gave up before
    // announcing a level.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(LevelController, NewTanksFadeInUnlessDestroyedFirst) {
  BattlefieldRig rig;
  rig.level->level = 90;  // no light tanks: the armoured ones come first
  rig.level->InitEnemyWave();
  rig.Run(5.01);
  ASSERT_EQ(rig.EnemiesOnField(), 1);
  eg::GameObject* tank = rig.scene.FindWithTag("Enemy");
  // The tank may have entered as late as 5 s, so this run has to cover the wait before the fade as
  // well as the fade itself.
  rig.Run(0.7);
  EXPECT_FLOAT_EQ(tank->transform()
                      .GetChild(EnemyTankLayout::kBody)
                      ->gameObject()
                      .GetComponent<eg::SpriteRenderer>()
                      ->color.a,
                  1);
  // The body is a direct child of the tank, but the fill hangs below the frame, which hangs below
  // the health bar. Each of the three has its own alpha to bring up to 1.
  auto* frame = tank->transform()
                    .GetChild(EnemyTankLayout::kHealthBar)
                    ->GetChild(EnemyTankLayout::kHealthBarFrame);
  EXPECT_FLOAT_EQ(frame->gameObject().GetComponent<eg::Image>()->color.a, 1);
  EXPECT_FLOAT_EQ(frame->GetChild(EnemyTankLayout::kHealthBarFill)
                      ->gameObject()
                      .GetComponent<eg::Image>()
                      ->color.a,
                  1);

  // A tank gone within 0.3 s of its release is simply not faded.
  rig.level->enemyTank2Count = 0;
  // Leaves a single tank of the third kind to come, which is the one removed below.
  rig.level->enemyTank3Count = 1;
  rig.Run(8.5);
  for (eg::GameObject* t : rig.scene.FindGameObjectsWithTag("Enemy"))
    if (t->name == "Enemy_3(Clone)") rig.scene.Destroy(t);
  // Gives a pending fade time to come due after its tank has gone. No expectation follows: the
  // test passes by reaching its end.
  rig.Run(1);
}

TEST(LevelController, TurnToNextLevelShowsTheRaisedNumber) {
  BattlefieldRig rig;
  // The text shows the number as it stands, 8 and not 9, so the level has to be raised before this
  // call.
  rig.level->level = 8;
  rig.level->TurnToNextLevel();
  EXPECT_EQ(rig.ui->levelText->text, "8");
}

TEST(LevelController, BonusTanksAboutOneInTenLightAndOneInFiveOthers) {
  BattlefieldRig rig;
  // Indexed directly by kind 1 to 4; element 0 stays unused.
  int bonus[5] = {}, released[5] = {};
  rig.level->level = 99;
  for (int round = 0; round < 600; ++round) {
    for (int kind = 1; kind <= 4; ++kind) {
      // All counts go to 0 and the chosen one to 1, so a timer call has exactly one tank to
      // release.
      rig.level->enemyTank1Count = rig.level->enemyTank2Count = rig.level->enemyTank3Count =
          rig.level->enemyTank4Count = 0;
      (kind == 1   ? rig.level->enemyTank1Count
       : kind == 2 ? rig.level->enemyTank2Count
       : kind == 3 ? rig.level->enemyTank3Count
                   : rig.level->enemyTank4Count) = 1;
      // 1 stands for an empty field. Without this reset the counter would climb to its limit and
      // releases would stop.
      rig.level->allEnemyTanksInBattle = 1;
      // Starts the kind's timer with no delay, skipping the random wait of a real wave. With a
      // period of 100 s, one frame sees one call.
      rig.level->InvokeRepeating("WaitForInitEnemyTank_" + std::to_string(kind), 0, 100);
      rig.scene.Frame(eg::Scene::kHeadlessFrame);
      // Drops the timer just started, so that the same name is not running twice in the next
      // round.
      rig.level->CancelInvoke();
      for (eg::GameObject* t : rig.scene.FindGameObjectsWithTag("Enemy")) {
        // A tank already marked for destruction can still turn up in the search; counting it again
        // would spoil both totals.
        if (t->destroying()) continue;
        ++released[kind];
        bonus[kind] += t->GetComponent<BonusTank>()->IsBonusTankCheck();
        rig.scene.Destroy(t);
      }
    }
  }
  // Three standard deviations of a binomial count.
  auto within = [](int hits, int n, double p) {
    // For 600 light tanks at 0.1 this is about 7.3, so 38 to 82 bonus tanks pass. At 0.2 it is
    // about 9.8, which allows 91 to 149.
    double sd = std::sqrt(n * p * (1 - p));
    return std::abs(hits - n * p) < 3 * sd;
  };
  // Shows that no release was blocked, which the statistics depend on.
  EXPECT_EQ(released[1], 600);
  EXPECT_TRUE(within(bonus[1], released[1], 0.1)) << bonus[1];
  for (int kind = 2; kind <= 4; ++kind)
    EXPECT_TRUE(within(bonus[kind], released[kind], 0.2)) << bonus[kind];
}
