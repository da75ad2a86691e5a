/*
 * Exercises the bomb crate against live enemy tanks: which counters it lowers, what it spawns and
 * logs, and when it ends the level. Each test sets the level controller's counters by hand,
 * triggers the bomb, and then compares counters, spawned clones and traced effects. The counters
 * are independent of the tanks spawned here, so they have to be set before the pick-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ItemRig.h"
#include "battlefield/BonusTank.h"
#include "engine/BoxCollider2D.h"
#include "items/BombItem.h"

namespace {

// The log lines of one bomb, in order.
std::vector<std::string> BombLines(const ItemRig& rig) {
  // Keeping just the lines with TANK or COUNT drops unrelated log output, so whole sequences can
  // be compared.
  std::vector<std::string> out;
  for (const std::string& line : rig.Logs())
    if (line.find("TANK") != std::string::npos || line.find("COUNT") != std::string::npos)
      out.push_back(line);
  return out;
}

int Explosions(const ItemRig& rig) {
  return rig.CountNamed("Explosion_Big(Clone)") + rig.CountNamed("Explosion_Small(Clone)");
}

}  // namespace

TEST(BombItem, ThreeTanksLeaveTheCountersOnceEachScoreNothingAndEndNoLevel) {
  ItemRig rig;
  rig.BringInPlayer();
  // These references turn false once their tanks are destroyed, which lets the test check removal
  // without touching dead objects.
  std::vector<eg::Ref<eg::GameObject>> tanks;
  for (eg::Vector2 at : {eg::Vector2{-3, 2}, eg::Vector2{0, 2}, eg::Vector2{3, 2}})
    tanks.emplace_back(&rig.SpawnEnemy(2, at).gameObject());
  tanks[1]->GetComponent<BonusTank>()->MakeBonusTank();
  // Three tanks are on the field, so the bomb should take 8 to 5 and 4 to 1. A tank counted twice
  // would push either result lower.
  rig.lc->allEnemyInLevel = 8;
  rig.lc->allEnemyTanksInBattle = 4;

  rig.PickUp("BombItem");
  EXPECT_EQ(rig.lc->allEnemyInLevel, 5);
  EXPECT_EQ(rig.lc->allEnemyTanksInBattle, 1);
  for (const auto& tank : tanks) EXPECT_FALSE(tank);
  EXPECT_EQ(Explosions(rig), 3);
  EXPECT_EQ(rig.CountNamed("Crater(Clone)"), 3);
  EXPECT_EQ(rig.CountNamed("BombBlast(Clone)"), 1);
  // Only the pick-up scores; a bonus tank among them drops nothing.
  EXPECT_EQ(rig.gc->score, 500);
  // Bombed tanks are left out of the kill statistics, unlike the level counters.
  EXPECT_EQ(rig.gc->enemy2Killed + rig.gc->totalEnemyKilled, 0);
  EXPECT_EQ(rig.CountSound("timeeffect"), 0);
  EXPECT_EQ(rig.scene.FindGameObjectsWithTag("Item").size(), 0u);
  EXPECT_EQ(rig.CountSound("victory"), 0);
  EXPECT_TRUE(rig.tank());
  EXPECT_EQ(BombLines(rig), (std::vector<std::string>{"TANKS IN LEVEL BEFORE : 8", "3TANK LENGTH",
                                                      "3COUNT", "TANKS IN LEVEL AFTER: 5"}));
  EXPECT_EQ(rig.Traced("vibrate", "ms"), std::vector<std::string>{"40"});
  EXPECT_STREQ(rig.gc->camShake->currentClip()->name.c_str(), "Shake");
}

TEST(BombItem, ClearingTheLastEnemyEndsTheLevel) {
  ItemRig rig;
  rig.BringInPlayer();
  rig.SpawnEnemy(4, {0, 2});
  // One remaining enemy brings the level counter to 0, and that triggers the victory. The
  // in-battle counter still stands at 1 afterwards, so it is not what decides the end.
  rig.lc->allEnemyInLevel = 1;
  rig.lc->allEnemyTanksInBattle = 2;
  rig.PickUp("BombItem");
  EXPECT_EQ(rig.lc->allEnemyInLevel, 0);
  EXPECT_EQ(rig.lc->allEnemyTanksInBattle, 1);
  EXPECT_EQ(rig.CountSound("victory"), 1);
  EXPECT_EQ(rig.Traced("ui.show", "name"), std::vector<std::string>{"Total"});
  EXPECT_EQ(BombLines(rig).back(), "TANKS IN LEVEL AFTER: 0");
}

TEST(BombItem, ATankShotEarlierInTheSameStepIsNotCountedAgain) {
  ItemRig rig;
  rig.BringInPlayer();
  Enemy& shot = rig.SpawnEnemy(1, {-3, 2});
  rig.SpawnEnemy(1, {3, 2});
  eg::GameObject* bomb = rig.Drop("BombItem", {0, 0});
  rig.Step();
  // The projectile's kill has taken the tank off the counters already: 8/4 became 7/3.
  rig.lc->allEnemyInLevel = 7;
  rig.lc->allEnemyTanksInBattle = 3;
  // The trigger is called directly, with no step after Destroy, so the bomb meets a tank that is
  // already condemned within the same step. It has to skip that tank: 7/3 becomes 6/2, with one
  // tank listed and one explosion.
  rig.scene.Destroy(&shot.gameObject());
  bomb->GetComponent<BombItem>()->OnTriggerEnter2D(*rig.tank()->GetComponent<eg::BoxCollider2D>());
  EXPECT_EQ(rig.lc->allEnemyInLevel, 6);
  EXPECT_EQ(rig.lc->allEnemyTanksInBattle, 2);
  EXPECT_EQ(bomb->GetComponent<BombItem>()->enemyTanks.size(), 1u);
  EXPECT_EQ(Explosions(rig), 1);
}
