/*
 * Fires real projectiles in a small walled scene and checks what they do to tiles, which sounds
 * and effects they cause, and how the player's gun spaces and aims its shots. The tile tests lay
 * cells in row 15, shoot upwards from below and compare the cells that are gone. The gun tests
 * bring in the player first, because they reach the gun through Shoot::instance.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "CombatRig.h"
#include "combat/Bullet.h"
#include "engine/Collision2D.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// Row 15 spans y 1.2 to 1.6; columns 8 to 15 span x -1.6 to 1.6.
constexpr int kRow = 15;

// Looks only at row 15, columns 8 to 15, the cells the first test fills; damage elsewhere would
// not show.
Cells Missing(const eg::TileLayer& layer) {
  Cells gone;
  for (int col = 8; col <= 15; ++col)
    if (!layer.HasTile(col, kRow)) gone.insert({col, kRow});
  return gone;
}

}  // namespace

TEST(BulletTiles, ProjectilesCutTheCellsAtTheirContactPoints) {
  struct Case {
    const char* projectile;
    const char* layer;
    float x;
    Cells cleared;
    const char* sound;  // "" for silence
    const char* debris;
  };
  // Column 12 starts at x 0, so a shot at 0 straddles columns 11 and 12 and cuts both. Shots at
  // 0.2 and -0.6 meet the middle of columns 12 and 10 and cut one cell.
  const Case cases[] = {
      // Along a cell boundary both contact points land in different cells.
      {"Bullet", "Brick", 0.0f, {{11, kRow}, {12, kRow}}, "impact", "BrickDebris"},
      {"Bullet", "Brick", 0.2f, {{12, kRow}}, "impact", "BrickDebris"},
      {"EnemyBullet", "Brick", 0.0f, {{11, kRow}, {12, kRow}}, "", "BrickDebris"},
      {"Bullet3", "Brick", -0.6f, {{10, kRow}}, "explode", "BrickDebris"},
      {"Bullet2", "Steel", 0.0f, {}, "impact", ""},
      {"Bullet3", "Steel", 0.0f, {{11, kRow}, {12, kRow}}, "explode", "SteelDebris"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.projectile) + " on " + c.layer;
    CombatRig rig;
    rig.Box({0, 0}, 4.8f, "");
    eg::TileLayer& layer = rig.Tiles(c.layer);
    for (int col = 8; col <= 15; ++col) layer.SetTile(col, kRow, 1);
    eg::Ref<eg::GameObject> shot = rig.Fire(c.projectile, {c.x, -1}, 0);
    // The reference turns false once the shell is destroyed, which ends the loop on that very
    // step. The limit of 30 keeps a shell that never hits from looping forever.
    for (int step = 0; shot && step < 30; ++step) rig.Step();  // effects are read as they begin
    EXPECT_FALSE(shot) << what;
    EXPECT_EQ(Missing(layer), c.cleared) << what;
    EXPECT_EQ(rig.Sounds(),
              *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{})
        << what;
    // The small explosion is expected on every hit, even where the steel holds and no debris
    // appears.
    EXPECT_EQ(rig.CountNamed("Explosion_Small(Clone)"), 1) << what;
    const std::string debris = *c.debris ? c.debris : "none";
    EXPECT_EQ(rig.CountNamed("BrickDebris(Clone)") + rig.CountNamed("SteelDebris(Clone)"),
              *c.debris ? 1 : 0)
        << what;
    // Cases without debris look up "none(Clone)", find nothing and skip the position checks.
    if (eg::GameObject* d = rig.scene.Find(debris + "(Clone)")) {
      // At the last contact point, pushed into the struck cell.
      const eg::Vector3 at = d->transform().position();
      EXPECT_NEAR(at.y, 1.2f - 0.01f, 0.02f) << what;
      EXPECT_NEAR(at.x, c.x, 0.1f) << what;
    }
  }
}

// A touch of the bricks that reports no contact point cuts nothing and leaves no debris (at the
// world origin or anywhere else).
TEST(BulletTiles, AContactWithoutPointsLeavesNoDebris) {
  CombatRig rig;
  rig.Box({0, 0}, 4.8f, "");
  eg::TileLayer& layer = rig.Tiles("Brick");
  layer.SetTile(11, kRow, 1);
  eg::Ref<eg::GameObject> shot = rig.Fire("Bullet", {0, -1}, 0);
  rig.Step();  // started: it knows the brick layer
  ASSERT_TRUE(shot);
  // The collision is built by hand with the struck object but no contact points, and handed
  // straight to the bullet's handler.
  eg::Collision2D touch;
  touch.gameObject = &layer.gameObject();
  shot->GetComponent<Bullet>()->OnCollisionEnter2D(touch);
  // After this step the shell must be gone even though it cut nothing.
  rig.Step();
  EXPECT_EQ(rig.CountNamed("BrickDebris(Clone)"), 0);
  EXPECT_TRUE(layer.HasTile(11, kRow));
  EXPECT_FALSE(shot);
}

TEST(Shooting, BurstRulesByBulletLevel) {
  struct Case {
    int level;
    const char* projectile;
    const char* pattern;  // one letter per press: F fired, - only rearmed
  };
  // At level 2 three presses fire, the fourth only rearms, and the next burst begins; level 3
  // fires four before that press, level 1 just one.
  const Case cases[] = {
      {1, "Bullet", "F-"},
      {2, "Bullet2", "FFF-FFF-F"},
      {3, "Bullet3", "FFFF-FFFF-"},
  };
  for (const Case& c : cases) {
    CombatRig rig;
    rig.Box({0, 0}, 4.8f, "");
    // The level is stored before the player is brought in, so it is already set when the tank and
    // its gun appear.
    rig.table.SetInt("CountLevel", c.level);
    rig.BringInPlayer();
    Shoot* gun = Shoot::instance;
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->gameObject().activeInHierarchy()) << "the gun of the shown body";
    std::string fired;
    const std::string name = std::string(c.projectile) + "(Clone)";
    for (size_t i = 0; c.pattern[i]; ++i) {
      // No step runs between presses, so earlier shells stay in the scene and a higher count can
      // only mean that this press fired.
      const int before = rig.CountNamed(name);
      gun->Shooting();
      fired += rig.CountNamed(name) > before ? 'F' : '-';
    }
    EXPECT_EQ(fired, c.pattern) << "level " << c.level;
    if (c.level == 1) {
      EXPECT_EQ(gun->shotBullets, 0);
    }
  }
}

TEST(Shooting, TheProjectileLeavesTheWayTheBodyFacesWithTheFlashOnTheTank) {
  CombatRig rig;
  rig.Box({0, 0}, 4.8f, "");
  PlayerController& pc = rig.BringInPlayer();
  pc.isTouchRight = true;
  // One step with the touch held turns the body to the right. The tank's position is read after
  // it, so any movement in that step is already included.
  rig.Step();
  pc.isTouchRight = false;
  const eg::Vector3 tank = pc.transform().position();
  Shoot::instance->Shooting();
  eg::GameObject* shot = Shoot::instance->clone.Get();
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(shot->transform().position().x, tank.x + 0.45f, 1e-5f);  // the gun's muzzle
  EXPECT_NEAR(shot->transform().position().y, tank.y, 1e-5f);
  EXPECT_EQ(Shoot::instance->cloneEffect->transform().parent(), &pc.transform());
  EXPECT_EQ(rig.Traced("vibrate", "ms"), std::vector<std::string>{"20"});
  rig.Step(2);
  // Checked again before the raw pointer is used, since the shell could have been destroyed during
  // the two steps.
  ASSERT_TRUE(Shoot::instance->clone);
  EXPECT_GT(shot->transform().position().x, tank.x + 0.45f + 0.2f);
  EXPECT_NEAR(shot->transform().position().y, tank.y, 1e-4f);
}
