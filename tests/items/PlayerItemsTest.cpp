/*
 * Covers the three crates that change the player: upgrade, shield and life. The tests bring in the
 * tank, drop a crate under it and follow the effect from the stored value or controller flag to
 * the visible tank parts, the HUD, the log and the sounds. The upgrade test is cumulative, since
 * its rounds share one rig and build on the level reached before; the shield test depends on
 * elapsed time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemRig.h"
#include "combat/PlayerController.h"
#include "combat/Shoot.h"
#include "combat/TankLayout.h"
#include "engine/SpriteRenderer.h"

namespace {

// The bullet levels whose bodies are active, as "123" digits.
std::string ActiveBodies(const eg::GameObject& tank) {
  // Collecting digits instead of returning a single level exposes two bodies active at once: "12"
  // would fail a comparison with "2".
  std::string out;
  for (int level = 1; level <= PlayerTankLayout::kBulletLevels; ++level)
    if (tank.transform().GetChild(PlayerTankLayout::BodyChild(level))->gameObject().activeSelf())
      out += std::to_string(level);
  return out;
}

}  // namespace

TEST(UpgradeItem, RaisesTheBulletLevelToThreeWithItsSoundBodyAndFiringRule) {
  struct Case {
    int level;
    const char* sound;
    const char* body;
    const char* log;
    const char* projectile;
    int shotsOfFourPresses;
  };
  // Level 2 fires bursts of three, level 3 bursts of four (level 1: one shot in flight).
  const Case cases[] = {
      {2, "upgrade2", "2", "BULLET LV.2", "Bullet2(Clone)", 3},
      {3, "upgrade3", "3", "BULLET LV.3", "Bullet3(Clone)", 4},
      {3, "upgrade3", "3", "BULLET LV.3", "Bullet3(Clone)", 4},
  };
  ItemRig rig;
  eg::GameObject& tank = rig.BringInPlayer();
  ASSERT_EQ(GameData::GetLevelBullet(), 1);
  ASSERT_EQ(ActiveBodies(tank), "1");
  int score = rig.gc->score;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Projectiles left from the previous round would spoil the count below; this matters for the
    // third row, which fires the same kind as the second.
    for (auto* shot : rig.Named(c.projectile)) rig.scene.Destroy(shot);
    const eg::Ref<eg::GameObject> item = rig.PickUp("UpgradeItem");
    EXPECT_FALSE(item);
    EXPECT_EQ(GameData::GetLevelBullet(), c.level);
    EXPECT_EQ(rig.Sounds().back(), c.sound);
    EXPECT_EQ(rig.Logs().back(), c.log);
    // The expected score is advanced inside the comparison, giving 500, 1000 and 1500 over the
    // three rounds.
    EXPECT_EQ(rig.gc->score, score += 500);
    EXPECT_EQ(ActiveBodies(tank), c.body);
    const auto auras = rig.Named("UpgradeAura(Clone)");
    ASSERT_FALSE(auras.empty());
    // An aura from an earlier round may still exist, so the newest one is examined.
    EXPECT_EQ(auras.back()->transform().parent(), &tank.transform());
    const auto bursts = rig.Named("UpgradeBurst(Clone)");
    ASSERT_FALSE(bursts.empty());
    EXPECT_EQ(bursts.back()->transform().rotation().eulerAngles(), (eg::Vector3{-90, 0, 0}));

    // The new body needs a moment to reach full opacity, so its alpha is read after a quarter of a
    // second.
    rig.RunFor(0.25);
    eg::GameObject& body =
        tank.transform().GetChild(PlayerTankLayout::BodyChild(c.level))->gameObject();
    EXPECT_FLOAT_EQ(body.GetComponent<eg::SpriteRenderer>()->color.a, 1.0f);
    // The shoot control fires through the gun of the body now shown.
    ASSERT_NE(Shoot::instance, nullptr);
    EXPECT_EQ(Shoot::instance->transform().parent(), &body.transform());
    Shoot::instance->shotBullets = 0;  // a fresh burst
    // Four presses exceed the level 2 burst, so one is refused and three projectiles exist; at
    // level 3 all four get through.
    for (int press = 0; press < 4; ++press) Shoot::instance->Shooting();
    EXPECT_EQ(rig.CountNamed(c.projectile), c.shotsOfFourPresses);
  }
  EXPECT_EQ(rig.CountSound("upgrade3"), 2);
  EXPECT_EQ(rig.CountLog("BULLET LV.2"), 1);
}

TEST(ShieldItem, ProtectsForShieldTimeAndASecondOneKeepsTheFirstEnd) {
  ItemRig rig;
  eg::GameObject& tank = rig.BringInPlayer();
  const float shieldTime = rig.gc->shieldTime;
  eg::GameObject& visual = tank.transform().GetChild(PlayerTankLayout::kShield)->gameObject();
  ASSERT_FALSE(rig.gc->isShield);
  ASSERT_FALSE(visual.activeSelf());

  rig.PickUp("ShieldItem");
  EXPECT_TRUE(rig.gc->isShield);
  EXPECT_TRUE(rig.gc->isAlreadyShield);
  EXPECT_TRUE(visual.activeSelf());
  EXPECT_EQ(rig.CountLog("FIRST"), 1);
  // An enemy shot straight at the tank takes no life.
  const eg::Vector3 at = tank.transform().position();
  // The shot starts 1.2 above the tank and is turned to fly down at it. It must be gone after half
  // the shield time with the life count still 3.
  eg::Ref<eg::GameObject> shot = rig.scene.Instantiate("EnemyBullet", at + eg::Vector3{0, 1.2f, 0},
                                                       eg::Rotation::Euler(0, 0, 180));
  rig.RunFor(shieldTime / 2);
  EXPECT_FALSE(shot);
  EXPECT_EQ(rig.gc->playerLifeCount, 3);
  EXPECT_TRUE(rig.tank());

  // The second crate arrives halfway through the first shield. It gives points and a flash, but
  // FIRST is not logged again.
  rig.PickUp("ShieldItem");
  EXPECT_EQ(rig.gc->score, 1000);
  EXPECT_EQ(rig.CountNamed("ShieldItemFlash(Clone)"), 1);
  EXPECT_EQ(rig.CountLog("FIRST"), 1);
  rig.RunFor(shieldTime / 2 - 0.1);
  EXPECT_TRUE(rig.gc->isShield);
  // The two halves add up to one shieldTime since the first pick-up. Had the second crate
  // restarted the timer, the shield would still have about half its time left here.
  rig.RunFor(0.1);
  EXPECT_FALSE(rig.gc->isShield);
  EXPECT_FALSE(rig.gc->isAlreadyShield);
  EXPECT_FALSE(visual.activeSelf());
  EXPECT_EQ(rig.CountLog("AFTER"), 1);
}

TEST(LifeItem, OneLifeLeftBecomesTwoOnTheHud) {
  ItemRig rig;
  rig.BringInPlayer();
  // Starting from 1 instead of the usual 3 makes the expected HUD text "2" differ from what was
  // shown at launch.
  rig.gc->playerLifeCount = 1;
  const eg::Ref<eg::GameObject> item = rig.PickUp("LifeItem");
  EXPECT_FALSE(item);
  EXPECT_EQ(rig.gc->playerLifeCount, 2);
  EXPECT_EQ(rig.lifeText->text, "2");
  ASSERT_TRUE(rig.lifeImage->isPlaying());
  EXPECT_EQ(rig.lifeImage->currentClip()->name, "life");
  EXPECT_EQ(rig.CountNamed("LifeBurst(Clone)"), 1);
}
