/*
 * Checks how the player's tank loses lives to projectiles and ramming, and what protects it. The
 * rig builds the walls, BringInPlayer supplies a tank whose spawn shield has run out, and a
 * projectile from above or an enemy placed on the tank causes the damage. The results are read
 * from the life count, the stored bullet level, the traced sounds and panels, and the replacement
 * tank in the game controller's `clonePlayer`. Traced sounds add up over a test, so later
 * expectations include earlier hits.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatRig.h"
#include "combat/TankLayout.h"

namespace {

struct DamageRig : CombatRig {
  // The two explosions of the content look alike; the last life's is told apart here.
  DamageRig() {
    // Has to be in place before the player's tank is created, since the change is applied to tanks
    // made from the template.
    Amend("Player", [](eg::GameObject& go) {
      go.GetComponent<PlayerController>()->playerExplode2 = {"Explosion_Small"};
    });
    Box({0, 0}, 4.8f, "");
  }

  // An enemy projectile from above onto the player's tank; steps until it strikes, and on
  // for the rest of 0.4 s unless `atOnce`.
  void ShootAtPlayer(bool atOnce = false) {
    // Needs a living player tank, because the aim is taken from its current position.
    const eg::Vector3 p = gc->clonePlayer->transform().position();
    eg::Ref<eg::GameObject> shot = Fire("EnemyBullet", {p.x, p.y + 2}, 180);
    int steps = 0;
    for (; shot && steps < 20; ++steps) Step();
    // Fills the steps up to 20 in total, so the tests go on from the same moment however long the
    // flight was.
    if (!atOnce) Step(20 - steps);
  }
  // Tells whether the warning panel was traced for this event so far, not whether it is visible
  // now.
  [[nodiscard]] bool Shown(const std::string& kind) const {
    const auto names = Traced(kind);
    return std::find(names.begin(), names.end(), "WarningUI") != names.end();
  }
};

}  // namespace

TEST(PlayerDamage, ThreeLivesDownToTheGameOver) {
  DamageRig rig;
  // Starts above level 1, so that the loss of the bullet level on a hit can be seen.
  rig.table.SetInt("CountLevel", 3);
  rig.BringInPlayer();
  eg::Ref<eg::GameObject> first = rig.gc->clonePlayer;
  // Holds a direction on the first tank; the replacement must not take it over.
  PlayerController::instance->isTouchUp = true;

  // 3 -> 2: explosion, "warning", the overlay; no panel; the next tank after a second.
  rig.ShootAtPlayer();
  EXPECT_FALSE(first);
  EXPECT_EQ(rig.gc->playerLifeCount, 2);
  EXPECT_EQ(rig.lifeText->text, "2");
  EXPECT_EQ(rig.CountNamed("Explosion_Big(Clone)"), 1);
  EXPECT_EQ(rig.CountSound("explode"), 1);
  EXPECT_EQ(rig.CountSound("warning"), 1);
  EXPECT_EQ(rig.CountSound("finalwarning"), 0);
  EXPECT_FALSE(rig.Shown("ui.show"));
  EXPECT_TRUE(rig.warning->activeSelf());
  EXPECT_EQ(GameData::GetLevelBullet(), 1);
  EXPECT_EQ(rig.Traced("vibrate", "ms"), std::vector<std::string>{"40"});
  ASSERT_TRUE(rig.gc->clonePlayer);
  PlayerController* second = rig.gc->clonePlayer->GetComponent<PlayerController>();
  EXPECT_FALSE(second->enabled()) << "placed, not yet controllable";
  EXPECT_FALSE(second->isTouchUp);
  // Control comes a second after the tank was lost, although the object is already there before
  // that.
  rig.RunFor(1.0);
  EXPECT_TRUE(second->enabled());
  EXPECT_TRUE(rig.gc->clonePlayer->transform()
                  .GetChild(PlayerTankLayout::BodyChild(1))
                  ->gameObject()
                  .activeSelf())
      << "the level-1 body";
  rig.RunFor(0.4);
  EXPECT_FALSE(rig.warning->activeSelf()) << "the overlay goes half a second after placing";

  // 2 -> 1, rammed: the second explosion, "finalwarning" and the last-life panel.
  Enemy& rammer = rig.SpawnEnemy(1, rig.gc->clonePlayer->transform().position().xy());
  // The enemy was placed right on top of the player, so two steps are enough for the contact to
  // count.
  rig.Step(2);
  EXPECT_EQ(rig.gc->playerLifeCount, 1);
  EXPECT_EQ(rig.CountNamed("Explosion_Small(Clone)"), 1);
  EXPECT_EQ(rig.CountSound("finalwarning"), 1);
  EXPECT_TRUE(rig.Shown("ui.show"));
  EXPECT_TRUE(rig.warningUI->activeSelf());
  // Removed so that it cannot ram the next tank and take the last life too early.
  rig.scene.Destroy(&rammer.gameObject());
  // Together with the 0.3 s below, this puts the hiding of the panel between 2.2 and 2.5 s after
  // the ramming.
  rig.RunFor(2.2);
  EXPECT_FALSE(rig.Shown("ui.hide")) << "the panel stays 1.35 s after placing";
  rig.RunFor(0.3);
  EXPECT_TRUE(rig.Shown("ui.hide"));

  // 1 -> 0: no warning, the game is over, no tank follows.
  rig.ShootAtPlayer(true);
  EXPECT_EQ(rig.gc->playerLifeCount, 0);
  EXPECT_EQ(rig.lifeText->text, "0");
  // The explosion from the ramming has long gone, so this one belongs to the last life.
  EXPECT_EQ(rig.CountNamed("Explosion_Small(Clone)"), 1) << "the game-over sweep spares it";
  // One from each of the first two losses: going from 2 to 1 plays "warning" as well as
  // "finalwarning".
  EXPECT_EQ(rig.CountSound("warning"), 2);
  EXPECT_EQ(rig.CountSound("finalwarning"), 1);
  EXPECT_EQ(rig.gc->stateGame, GameController::state::GAMEOVER);
  EXPECT_EQ(rig.CountSound("gameover"), 1) << "the game-over check ran";
  // Longer than the second after which a replacement would have come.
  rig.RunFor(1.5);
  EXPECT_FALSE(rig.gc->clonePlayer);
  EXPECT_EQ(rig.CountNamed("Player(Clone)"), 0);
}

TEST(PlayerDamage, TheSpawnShieldIgnoresEveryTouch) {
  DamageRig rig;
  // Replaces the short shield of the rig. BringInPlayer is not used here, because it waits until
  // the shield is over.
  rig.gc->shieldTime = 3;
  rig.table.SetInt("CountLevel", 2);
  rig.gc->InitPlayerEffect();
  rig.gc->WaitForInitPlayer();
  rig.RunFor(1.1);
  ASSERT_TRUE(rig.gc->isShield);
  rig.ShootAtPlayer();
  EXPECT_EQ(rig.CountNamed("EnemyBullet(Clone)"), 0) << "it struck";
  EXPECT_EQ(rig.gc->playerLifeCount, 3);
  // The bullet level survives as well, since a shielded hit has none of the effects of a real one.
  EXPECT_EQ(GameData::GetLevelBullet(), 2);
  EXPECT_EQ(rig.CountSound("explode"), 0);
  EXPECT_EQ(rig.CountNamed("Player(Clone)"), 1);
}

TEST(PlayerDamage, AShieldedTankRammedByAnEnemyKeepsNoSpeed) {
  DamageRig rig;
  PlayerController& pc = rig.BringInPlayer();
  // Set by hand once the spawn shield has run out, so no running shield timer takes it away during
  // the test.
  rig.gc->isShield = true;  // as the shield power-up holds it
  pc.transform().SetPosition({0, -2});
  rig.Box({0, -1}, 0.45f, "D");  // the enemy can only come down onto the tank
  Enemy& rammer = rig.SpawnEnemy(1, {0, -1});
  rig.RunFor(0.6);
  ASSERT_TRUE(rig.gc->isShield);
  rig.scene.Destroy(&rammer.gameObject());
  // One step without the rammer, so that the position taken next is free of its push.
  rig.Step();
  const eg::Vector3 after = pc.transform().position();
  rig.RunFor(0.5);
  // An exact comparison: any speed left over from the ramming would have carried the tank on
  // during the half second.
  EXPECT_EQ(pc.transform().position(), after);
  EXPECT_EQ(rig.gc->playerLifeCount, 3);
}

TEST(PlayerDamage, TwoStrikesInOneStepTakeOneLife) {
  DamageRig rig;
  rig.BringInPlayer();
  const eg::Vector3 p = rig.gc->clonePlayer->transform().position();
  // Equal distances on both sides make the two projectiles arrive in the same step.
  rig.Fire("EnemyBullet", {p.x - 2, p.y}, -90);
  rig.Fire("EnemyBullet", {p.x + 2, p.y}, 90);
  rig.RunFor(0.5);
  EXPECT_EQ(rig.CountNamed("EnemyBullet(Clone)"), 0) << "both struck, one reported";
  // Counting both strikes would leave 1 life.
  EXPECT_EQ(rig.gc->playerLifeCount, 2);
  EXPECT_EQ(rig.CountNamed("Explosion_Big(Clone)"), 1);
  // The struck tank is gone, and this is its single replacement.
  EXPECT_EQ(rig.CountNamed("Player(Clone)"), 1);
  EXPECT_EQ(rig.CountSound("warning"), 1);
}
