#include <gtest/gtest.h>

#include "CombatRig.h"
#include "combat/RiseAndFade.h"

namespace {

// Fires `projectile` from below at an enemy standing frozen at the origin.
struct HitRig : CombatRig {
  // Enemy projectiles touch enemy tanks here, to show they do no harm.
  HitRig() {
    eg::PhysicsWorld::Of(scene).SetLayerCollision(kEnemyBullet, kEnemy, true);
    // Popups stay long enough to be counted after several shots.
    for (const eg::Template& popup : gc->points)
      Amend(popup.name, [](eg::GameObject& go) { go.GetComponent<RiseAndFade>()->seconds = 60; });
  }

  // Call this once per test, since each call adds another ring of walls; further tanks come from
  // SpawnEnemy. The freeze is set before the tank appears, so it stays at the origin, where Shoot
  // aims.
  Enemy& Target(int kind, int hitPoints) {
    gc->cantMove = true;  // it stands still while it is shot at
    Box({0, 0}, 4.8f, "");
    return SpawnEnemy(kind, {0, 0}, hitPoints);
  }
  // Starts two units below the origin, flying straight up. The half second covers both the flight
  // and the effects of the hit.
  void Shoot(const std::string& projectile) {
    Fire(projectile, {0, -2}, 0);
    RunFor(0.5);
  }
};

}  // namespace

TEST(EnemyHits, DamageByProjectileTag) {
  struct Case {
    const char* tag;
    int hitPointsLeft;
    float fill;
    const char* vibration;  // "" for none
    const char* text;       // "" for no damage number
  };
  // The tank starts with 6 hit points and a full bar, so the fill is what is left divided by 6:
  // "Bullet2" leaves 4, and 4/6 = 1 - 1/3. The damage number shows ten times the points taken.
  const Case cases[] = {
      {"Bullet", 5, 1 - 1.0f / 6, "25", "10"},
      {"Bullet2", 4, 1 - 1.0f / 3, "25", "20"},
      {"Bullet3", 3, 0.5f, "30", "30"},
      {"EnemyBullet", 6, 1, "", ""},
  };
  for (const Case& c : cases) {
    HitRig rig;
    Enemy& e = rig.Target(4, 6);
    rig.Shoot(c.tag);
    // Confirms that the projectile has struck, without which the unchanged values expected for
    // "EnemyBullet" would prove nothing.
    ASSERT_EQ(rig.CountNamed(std::string(c.tag) + "(Clone)"), 0) << c.tag << " hit";
    EXPECT_EQ(e.hitPoints, c.hitPointsLeft) << c.tag;
    EXPECT_FLOAT_EQ(e.healthBar->fillAmount, c.fill) << c.tag;
    const auto pulses = rig.Traced("vibrate", "ms");
    if (*c.vibration) {
      // Comparing the whole list also rules out a second pulse from the same hit.
      EXPECT_EQ(pulses, std::vector<std::string>{c.vibration}) << c.tag;
    } else {
      EXPECT_TRUE(pulses.empty()) << c.tag;
    }
    eg::GameObject* number = rig.scene.Find("Damage(Clone)");
    EXPECT_EQ(number != nullptr, *c.text != 0) << c.tag;
    if (number) {
      EXPECT_EQ(number->GetComponent<eg::TextMesh>()->text, c.text);
      // Rising from where the tank stands, unmoved by the light projectile.
      EXPECT_NEAR(number->transform().position().x, 0, 1e-3f);
      EXPECT_GE(number->transform().position().y, 0);
      EXPECT_LE(number->transform().position().y, 0.6f);
      EXPECT_NEAR(e.transform().position().y, 0, 1e-3f);
    }
    // Holds for the harmless "EnemyBullet" too, and while the enemies are frozen.
    EXPECT_TRUE(e.IsInvoking("RandomDirection")) << "every contact picks a direction";
    EXPECT_EQ(rig.CountNamed("Crater(Clone)"), 0) << "still alive";
  }
}

TEST(EnemyHits, TwoLevelTwoHitsKillAThreePointTank) {
  HitRig rig;
  Enemy& e = rig.Target(3, 3);
  rig.Shoot("Bullet2");
  EXPECT_EQ(e.hitPoints, 1);
  // The tank is watched through a reference, because `e` must not be used once the second hit has
  // destroyed it.
  eg::Ref<eg::GameObject> tank = e.gameObject();
  // Takes 2 from the 1 point left. The count passes below zero without ever being 0, and the tank
  // must die all the same.
  rig.Shoot("Bullet2");
  EXPECT_FALSE(tank);
  EXPECT_EQ(rig.gc->enemy3Killed, 1);
  EXPECT_EQ(rig.CountNamed("Crater(Clone)"), 1);
  // Two hits but one explosion sound: it belongs to the kill.
  EXPECT_EQ(rig.CountSound("explode"), 1);
}

TEST(EnemyHits, PointsAndCountersByKind) {
  HitRig rig;
  rig.gc->cantMove = true;
  rig.Box({0, 0}, 4.8f, "");
  eg::GameObject& player = rig.scene.CreateObject("PlayerStandIn");
  player.transform().SetPosition({-1.6f, -4.4f});
  // Popups appear at the player's tank, so a plain object at a known place is enough to check
  // their position.
  rig.gc->clonePlayer = player;
  rig.lc->allEnemyInLevel = 10;
  // Starts at 3 with six counted kills to come: 3, 2, 1, and then it must stay at 1.
  rig.lc->allEnemyTanksInBattle = 3;
  // Kind 0 is the "Stranger", whose name matches no kind. It dies like the others but earns
  // nothing.
  const int kinds[] = {1, 2, 2, 2, 3, 4, 0};
  for (int kind : kinds) {
    // One hit point each, so a single "Bullet" kills.
    rig.SpawnEnemy(kind, {0, 0});
    rig.Shoot("Bullet");
  }
  GameController& gc = *rig.gc;
  // 100 + 600 + 400 + 500 = 1600, with nothing added for the stranger.
  EXPECT_EQ(gc.score, 100 + 3 * 200 + 400 + 500);
  EXPECT_EQ(gc.enemy1Killed, 1);
  EXPECT_EQ(gc.enemy2Killed, 3);
  EXPECT_EQ(gc.enemy2killedScore, 600);
  EXPECT_EQ(gc.enemy3killedScore, 400);
  EXPECT_EQ(gc.enemy4killedScore, 500);
  EXPECT_EQ(gc.totalEnemyKilled, 6);
  // Six of the seven kills count: 10 - 6 = 4.
  EXPECT_EQ(rig.lc->allEnemyInLevel, 4) << "the stranger changes no counter";
  EXPECT_EQ(rig.lc->allEnemyTanksInBattle, 1) << "never below 1";
  EXPECT_EQ(rig.CountNamed("Points_200(Clone)"), 3);
  eg::GameObject* popup = rig.scene.Find("Points_500(Clone)");
  ASSERT_NE(popup, nullptr);
  // Above the player's tank, rising from there.
  const eg::Vector3 at = popup->transform().position();
  EXPECT_FLOAT_EQ(at.x, -1.6f);
  // The popup starts 0.35 above the tank and may have risen by up to 0.6, so y lies between -4.05
  // and -3.45.
  EXPECT_GE(at.y, -4.4f + 0.35f);
  EXPECT_LE(at.y, -4.4f + 0.35f + 0.6f);
  EXPECT_EQ(rig.CountNamed("Crater(Clone)"), 7) << "the stranger still dies";
  EXPECT_EQ(rig.CountNamed("Enemy_1(Clone)") + rig.CountNamed("Stranger(Clone)"), 0);

  // Without a player tank the points still count; only the popup is skipped.
  rig.scene.Destroy(&player);
  rig.SpawnEnemy(1, {0, 0});
  rig.Shoot("Bullet");
  EXPECT_EQ(gc.enemy1Killed, 2);
  // Still the popup of the first light tank; this kill added none.
  EXPECT_EQ(rig.CountNamed("Points_100(Clone)"), 1);
}

TEST(EnemyHits, ABonusTankLeavesOneCrate) {
  HitRig rig;
  Enemy& plain = rig.Target(2, 1);
  rig.Shoot("Bullet");
  EXPECT_EQ(rig.CountCrates(), 0);
  (void)plain;

  Enemy& bonus = rig.SpawnEnemy(4, {0, 0});
  // Marked after spawning and before the shot, because the crate depends on the mark at the moment
  // of death.
  bonus.gameObject().GetComponent<BonusTank>()->MakeBonusTank();
  rig.Shoot("Bullet");
  EXPECT_EQ(rig.gc->score, 200 + 500);
  EXPECT_EQ(rig.CountSound("timeeffect"), 1);
  EXPECT_EQ(rig.CountCrates(), 1);
}

TEST(EnemyHits, AWallContactOnlyTurnsTheTank) {
  CombatRig rig;
  rig.Box({0, 0}, 0.45f, "U");
  // The underside of this wall is at y 1.2, while a full move would take the tank's centre to y 1,
  // too close for its body to fit below the wall.
  rig.Wall({0, 1.45f}, {2, 0.5f});  // beyond the probe's reach, within the move's
  Enemy& e = rig.SpawnEnemy(1, {0, 0});
  rig.Step();
  ASSERT_EQ(e.heldDirection(), eg::Vector2(0, 1));
  rig.Step(30);
  // With the wall above, the tank turns back the way it came.
  EXPECT_EQ(e.heldDirection(), eg::Vector2(0, -1)) << "the bump chose again";
  EXPECT_EQ(e.hitPoints, 1);
  EXPECT_EQ(rig.CountSound("explode"), 0);
  EXPECT_TRUE(rig.Traced("vibrate").empty());
}

// Two projectiles reaching one tank in the same physics step make one kill.
TEST(EnemyHits, TwoStrikesInOneStepScoreOnce) {
  HitRig rig;
  rig.Target(1, 1);
  rig.lc->allEnemyInLevel = 10;
  // Both start two units from the tank on opposite sides, so they arrive in the same step.
  rig.Fire("Bullet", {-2, 0}, -90);
  rig.Fire("Bullet", {2, 0}, 90);
  rig.RunFor(0.5);
  EXPECT_EQ(rig.CountNamed("Bullet(Clone)"), 0) << "both struck, one reported";
  EXPECT_EQ(rig.gc->score, 100);
  EXPECT_EQ(rig.gc->enemy1Killed, 1);
  EXPECT_EQ(rig.gc->totalEnemyKilled, 1);
  // Counting the kill twice would give 8 here and a score of 200 above.
  EXPECT_EQ(rig.lc->allEnemyInLevel, 9);
  EXPECT_EQ(rig.CountNamed("Crater(Clone)"), 1);
}

// A kill's explosion is big two times in three, small otherwise; the projectile's own burst
// is always small. Counted at each copy made, since the small ones are over in a quarter second.
TEST(EnemyHits, AKillExplodesBigTwoTimesInThreeAndTheShellSmall) {
  HitRig rig;
  int big = 0, small = 0;
  rig.Amend("Explosion_Big", [&big](eg::GameObject&) { ++big; });
  rig.Amend("Explosion_Small", [&small](eg::GameObject&) { ++small; });
  rig.gc->cantMove = true;
  rig.Box({0, 0}, 4.8f, "");
  rig.lc->allEnemyInLevel = 40;
  constexpr int kKills = 30;
  for (int i = 0; i < kKills; ++i) {
    rig.SpawnEnemy(1, {0, 0});
    rig.Shoot("Bullet");
  }
  ASSERT_EQ(rig.gc->enemy1Killed, kKills);
  const int killsSmall = small - kKills;  // less the shells' bursts
  EXPECT_EQ(big + killsSmall, kKills) << "one explosion a kill";
  EXPECT_GT(killsSmall, 0);
  EXPECT_GT(big, killsSmall) << big << " big, " << killsSmall << " small";
}
