/*
 * Checks how enemy tanks round positions, move, choose directions, shoot and halt. Apart from the
 * two checks of the static helpers, each test builds its own CombatRig, encloses the tank with Box
 * so that the walls decide which ways are free, spawns it, then advances physics steps or whole
 * frames and reads the tank's state. Guns are switched off at spawning unless armedEnemies is set
 * beforehand, so the gun and freeze tests set it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CombatRig.h"

TEST(EnemyLattice, RoundsToOneDecimalWithHalvesToEven) {
  struct Case {
    float in, out;
  };
  // 1.25 and 0.75 are exact in binary, so they are true ties: 12.5 tenths go to 12 and 7.5 tenths
  // to 8, the even neighbour each time.
  const Case cases[] = {{1.25f, 1.2f},   {1.35f, 1.4f},  {3.97f, 4.0f}, {0.75f, 0.8f},
                        {-1.25f, -1.2f}, {-0.04f, 0.0f}, {4.4f, 4.4f}};
  for (const Case& c : cases) EXPECT_EQ(Enemy::RoundToLattice(c.in), c.out) << c.in;
}

TEST(EnemyLattice, KindsByObjectName) {
  EXPECT_EQ(Enemy::KindOf("Enemy_1(Clone)"), 1);
  EXPECT_EQ(Enemy::KindOf("Enemy_4(Clone)"), 4);
  // The "(Clone)" suffix is part of the match; a bare template name gives 0, the value for no
  // kind.
  EXPECT_EQ(Enemy::KindOf("Enemy_4"), 0);
  EXPECT_EQ(Enemy::KindOf("Enemy_5(Clone)"), 0);
}

TEST(EnemyMove, SnapsFirstThenTravelsOneUnitInAFixedNumberOfPasses) {
  CombatRig rig;
  rig.Box({0, -1}, 0.45f, "U");  // only up is free
  // Off the lattice on both axes: (0.03, -0.97) must become (0, -1) before the first 0.04 is
  // added, leaving y at -0.96.
  Enemy& e = rig.SpawnEnemy(1, {0.03f, -0.97f});
  rig.Step();
  ASSERT_TRUE(e.moving());
  EXPECT_EQ(e.heldDirection(), eg::Vector2(0, 1));
  eg::Vector3 p = e.transform().position();
  EXPECT_EQ(p.x, 0.0f) << "placed on the lattice before moving";
  EXPECT_NEAR(p.y, -1.0f + 0.04f, 1e-5f);
  EXPECT_EQ(e.transform().eulerAngles().z, 0);

  // Starts at 1 because the step above already made the first pass; the bound of 40 keeps a move
  // that never ends from hanging the test.
  int passes = 1;
  while (e.moving() && passes < 40) {
    rig.Step();
    ++passes;
  }
  // 2 units/s over 0.02 s steps: 0.04 a pass; the float sum reaches 1 in 25.
  EXPECT_EQ(passes, 25);
  p = e.transform().position();
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
}

TEST(EnemyMove, ARoamingTankStaysOnTheLattice) {
  CombatRig rig;
  rig.Box({0, 0}, 4.8f, "");
  Enemy& e = rig.SpawnEnemy(2, {0.37f, -0.52f});
  int moveEnds = 0;
  bool was = false;
  for (int i = 0; i < 1500; ++i) {
    rig.Step();
    // The step in which a move ends starts no new one; the tank stands where it was left.
    if (was && !e.moving()) {
      ++moveEnds;
      const eg::Vector3 p = e.transform().position();
      // The walls' inner faces are at 4.8, so a tank beyond 4.3 may have been stopped by one
      // partway through a move; such places are exempt from the lattice check.
      const bool blocked = std::fabs(p.x) > 4.3f || std::fabs(p.y) > 4.3f;
      if (!blocked) {
        EXPECT_NEAR(p.x * 10, std::round(p.x * 10), 1e-3f) << p.x;
        EXPECT_NEAR(p.y * 10, std::round(p.y * 10), 1e-3f) << p.y;
      }
    }
    was = e.moving();
  }
  EXPECT_GT(moveEnds, 20);
}

TEST(EnemyDirection, OnlyFreeDirectionsAreChosenUniformly) {
  {
    CombatRig rig;
    rig.Box({0, 0}, 0.45f, "L");
    Enemy& e = rig.SpawnEnemy(1, {0, 0});
    rig.Step();
    for (int i = 0; i < 50; ++i) {
      e.RandomDirection();
      ASSERT_EQ(e.heldDirection(), eg::Vector2(-1, 0));
    }
    EXPECT_EQ(e.transform().eulerAngles().z, 90) << "the whole tank faces left";
  }
  {
    CombatRig rig;
    rig.Box({0, 0}, 0.45f, "UD");
    Enemy& e = rig.SpawnEnemy(1, {0, 0});
    int up = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
      e.RandomDirection();
      const eg::Vector2 d = e.heldDirection();
      ASSERT_EQ(d.x, 0);
      up += d.y > 0;
    }
    // For a fair choice the variance is n * 0.25 = 500, so the margin is about 89 and up must lie
    // between 911 and 1089.
    EXPECT_NEAR(up, n / 2, 4 * std::sqrt(n * 0.25));  // four standard deviations
    EXPECT_TRUE(e.IsInvoking("RandomDirection"));
  }
}

TEST(EnemyDirection, ABoxedInTankKeepsStillWithNoTimer) {
  CombatRig rig;
  rig.Box({0, 0}, 0.45f, "");
  // The 0.02 offset shows that a tank with no direction to take is not even snapped to the
  // lattice.
  Enemy& e = rig.SpawnEnemy(1, {0.02f, 0});
  rig.Step(30);
  EXPECT_EQ(e.heldDirection(), eg::Vector2(0, 0));
  EXPECT_FALSE(e.IsInvoking("RandomDirection"));
  EXPECT_FALSE(e.moving());
  EXPECT_NEAR(e.transform().position().x, 0.02f, 1e-4f);
}

TEST(EnemyGun, OneProjectileAtATimeAfterARandomPause) {
  CombatRig rig;
  rig.armedEnemies = true;
  rig.Box({0, 0}, 0.9f, "");  // boxed in: it stays put and fires at the wall above
  Enemy& e = rig.SpawnEnemy(1, {0, 0});
  EnemyShoot* gun = e.gameObject().GetComponentInChildren<EnemyShoot>();
  ASSERT_NE(gun, nullptr);
  double goneAt = 0;  // the first shot counts from the gun's first frame
  bool flying = false;
  int shots = 0;
  for (int frame = 1; frame <= 60 * 20; ++frame) {
    rig.scene.Frame(eg::Scene::kHeadlessFrame);
    const double now = rig.scene.time.time;
    ASSERT_LE(rig.CountNamed("EnemyBullet(Clone)"), 1);
    // Comparing clone with the previous frame's flying finds the frame a shot appears and, below,
    // the frame it is gone, from which the next pause is measured.
    if (gun->clone && !flying) {
      ++shots;
      EXPECT_GE(now - goneAt, 0.8 - 1e-6);
      // Both ends of the pause are seen only at frame boundaries, hence two frames of slack.
      EXPECT_LE(now - goneAt, 2.0 + 2 * eg::Scene::kHeadlessFrame);
    }
    if (!gun->clone && flying) goneAt = now;
    flying = static_cast<bool>(gun->clone);
  }
  EXPECT_GE(shots, 8);
  EXPECT_EQ(rig.CountSound("impact"), 0) << "enemy projectiles are silent";
}

// A gun frozen while it prepares a shot holds that shot; enabled again it fires.
TEST(EnemyGun, AFrozenGunHoldsTheShotItWasPreparing) {
  CombatRig rig;
  rig.armedEnemies = true;
  rig.Box({0, 0}, 0.9f, "");
  Enemy& e = rig.SpawnEnemy(1, {0, 0});
  EnemyShoot* gun = e.gameObject().GetComponentInChildren<EnemyShoot>();
  ASSERT_NE(gun, nullptr);
  rig.scene.Frame(eg::Scene::kHeadlessFrame);
  // A set shot with an empty clone means the gun is still waiting to fire.
  ASSERT_TRUE(gun->shot);
  ASSERT_FALSE(gun->clone);
  auto firesWithin = [&](double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      rig.scene.Frame(eg::Scene::kHeadlessFrame);
      if (gun->clone) return true;
    }
    return false;
  };
  gun->SetEnabled(false);
  EXPECT_FALSE(firesWithin(3));  // longer than any pause before a shot
  gun->SetEnabled(true);
  EXPECT_TRUE(firesWithin(2.5));
}

TEST(EnemyFreeze, AHaltedTankFinishesItsMoveAndReturnsEightSecondsLater) {
  CombatRig rig;
  rig.armedEnemies = true;
  rig.Box({0, 0}, 4.8f, "");  // the field, for the shots
  rig.Box({0, -2}, 0.45f, "U");
  Enemy& e = rig.SpawnEnemy(1, {0, -2});
  EnemyShoot* gun = e.gameObject().GetComponentInChildren<EnemyShoot>();
  // Five steps cover about 0.2 of the one-unit move, so the halt falls in the middle of it.
  rig.Step(5);
  ASSERT_TRUE(e.moving());
  rig.gc->cantMove = true;
  const double frozenAt = rig.scene.time.time;
  rig.RunFor(1);
  EXPECT_FALSE(e.enabled());
  EXPECT_FALSE(gun->enabled());
  EXPECT_FALSE(e.moving()) << "the running move has ended";
  const float y = e.transform().position().y;
  EXPECT_NEAR(y, -1.0f, 1e-4f);
  rig.RunFor(2);
  rig.gc->cantMove = false;  // as the freeze's end would
  // Brings the time since the halt to 7.9 seconds: clearing cantMove after 3 must not wake the
  // tank early. The 0.2 that follows crosses the 8 second mark.
  rig.RunFor(8 - 3 - 0.1);
  EXPECT_EQ(e.transform().position().y, y) << "no move while halted";
  EXPECT_FALSE(e.enabled());
  rig.RunFor(0.2);
  EXPECT_GT(rig.scene.time.time - frozenAt, 8);
  EXPECT_TRUE(e.enabled());
  EXPECT_TRUE(gun->enabled());
  rig.Step(3);
  EXPECT_TRUE(e.moving());
}
