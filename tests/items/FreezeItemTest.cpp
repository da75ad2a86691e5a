#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "ItemRig.h"
#include "combat/EnemyShoot.h"

namespace {

// Watches every enemy tank frame by frame: how far they travel and how many shots they fire.
struct EnemyWatch {
  std::map<const eg::GameObject*, eg::Vector3> lastPosition;
  std::map<const EnemyShoot*, eg::Ref<eg::GameObject>> lastShot;
  float travelled = 0;
  int shots = 0;

  void Look(const eg::Scene& scene) {
    for (eg::GameObject* tank : scene.FindGameObjectsWithTag("Enemy")) {
      const eg::Vector3 now = tank->transform().position();
      auto seen = lastPosition.find(tank);
      if (seen != lastPosition.end())
        travelled += std::fabs(now.x - seen->second.x) + std::fabs(now.y - seen->second.y);
      lastPosition[tank] = now;
      auto* gun = tank->GetComponentInChildren<EnemyShoot>();
      if (gun && gun->clone && !(gun->clone == lastShot[gun])) ++shots;
      if (gun) lastShot[gun] = gun->clone;
    }
  }
  void Reset() { travelled = 0, shots = 0; }
};

void Watch(ItemRig& rig, EnemyWatch& watch, double seconds) {
  for (long i = std::lround(seconds * 60); i > 0; --i) {
    rig.RunFor(eg::Scene::kHeadlessFrame);
    watch.Look(rig.scene);
  }
}

}  // namespace

TEST(FreezeItem, HaltsMovesShotsAndSpawningForEightSeconds) {
  ItemRig rig;
  rig.BringInPlayer();
  rig.gc->isShield = true;  // the tanks fire at will; the player must outlive the test
  rig.SpawnEnemy(1, {-3, 2});
  rig.SpawnEnemy(2, {0, 2});
  rig.SpawnEnemy(4, {3, 2});
  rig.lc->allEnemyTanksInBattle = 4;  // three on the field: room for one more
  rig.lc->allEnemyInLevel = 10;
  rig.lc->enemyTank1Count = 3;
  EnemyWatch watch;
  Watch(rig, watch, 2);
  EXPECT_GT(watch.travelled, 1.0f);  // they roam before the freeze

  rig.PickUp("FreezeItem");
  rig.lc->InvokeRepeating("WaitForInitEnemyTank_1", 0.5f, 0.5f);
  EXPECT_TRUE(rig.gc->cantMove);
  EXPECT_TRUE(rig.gc->isAlreadyFreeze);
  const auto overlays = rig.Named("Freeze_Effect(Clone)");
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0]->transform().position(), (eg::Vector3{0, 0, 0}));

  // A move or a shot wait under way finishes; after that nothing moves, fires or enters.
  Watch(rig, watch, 2.1);
  watch.Reset();
  Watch(rig, watch, 5.8);
  EXPECT_EQ(watch.travelled, 0.0f);
  EXPECT_EQ(watch.shots, 0);
  EXPECT_EQ(rig.lc->enemyTank1Count, 3);
  EXPECT_TRUE(rig.gc->cantMove);

  Watch(rig, watch, 0.2);  // 8.1 s after the pick-up
  EXPECT_FALSE(rig.gc->cantMove);
  EXPECT_FALSE(rig.gc->isAlreadyFreeze);
  EXPECT_EQ(rig.CountNamed("Freeze_Effect(Clone)"), 0);
  watch.Reset();
  Watch(rig, watch, 3);
  EXPECT_GT(watch.travelled, 1.0f);
  EXPECT_GT(watch.shots, 0);
  EXPECT_EQ(rig.lc->enemyTank1Count, 2);
}

TEST(FreezeItem, ASecondFreezeInsideTheFirstGivesPointsAndAFlashOnly) {
  ItemRig rig;
  rig.BringInPlayer();
  rig.PickUp("FreezeItem");
  rig.RunFor(5);
  rig.PickUp("FreezeItem");
  EXPECT_EQ(rig.gc->score, 1000);
  EXPECT_EQ(rig.CountSound("freeze"), 2);
  EXPECT_EQ(rig.CountNamed("FreezeItemFlash(Clone)"), 1);
  EXPECT_EQ(rig.CountNamed("Freeze_Effect(Clone)"), 1);
  rig.RunFor(2.85);  // 7.89 s after the first
  EXPECT_TRUE(rig.gc->cantMove);
  rig.RunFor(0.15);
  EXPECT_FALSE(rig.gc->cantMove);
  EXPECT_FALSE(rig.gc->isAlreadyFreeze);
}
