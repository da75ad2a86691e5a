/*
 * Fills the scene's template registry with recipes that turn a bare object into a tank or a shell.
 * Registering only stores the recipes; when one runs, it adds physics and game components to the
 * object, builds its children and hands the controllers references to the parts they will drive.
 * Tanks and shells are tied together by template names alone, so a gun's shell name has to match a
 * registered one. Child order is a contract with the layout constants, and a child out of place is
 * logged but still built.
 */
#include "content/TankTemplates.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battlefield/BonusTank.h"
#include "combat/Bullet.h"
#include "combat/Bullet_Lv3.h"
#include "combat/Enemy.h"
#include "combat/EnemyShoot.h"
#include "combat/Freeze.h"
#include "combat/HealthBarView.h"
#include "combat/PlayerController.h"
#include "combat/Shoot.h"
#include "combat/TankLayout.h"
#include "content/ContentKit.h"
#include "content/PhysicsSetup.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace content {

namespace {

// Shared by player and enemy tanks. Rotation is fixed so that contacts cannot spin the body; the
// 0.72 box leaves 0.04 units on each side of a tank centred in a 0.8 corridor.
void TankBody(eg::GameObject& go, int layer) {
  go.layer = layer;
  auto& rb = go.AddComponent<eg::Rigidbody2D>();
  rb.SetFixedRotation(true);
  go.AddComponent<eg::BoxCollider2D>().SetSize({TankTuning::tankSize, TankTuning::tankSize});
}

// A child the game finds by `index` of its tank's layout; one built out of order is logged.
eg::GameObject& LayoutChild(eg::GameObject& parent, int index, std::string name,
                            eg::Vector3 local = {}) {
  eg::GameObject& child = Child(parent, std::move(name), local);
  // The new child is already counted here, so index 2 must bring the count to 3. A mismatch only
  // warns: the child is kept and returned, and lookups by index would then reach the wrong object.
  if (parent.transform().childCount() != index + 1)
    eg::Warn("TankTemplates: " + child.name + " is not child " + std::to_string(index) + " of " +
             parent.name);
  return child;
}

// The tread animation of a body: its two frames, switched on while the tank moves.
eg::Animator& Treads(eg::GameObject& body, const std::string& prefix, bool running) {
  auto& animator = body.AddComponent<eg::Animator>();
  animator.AddClip(FrameClip("Tread", {prefix + "0", prefix + "1"}, 0.08f, true));
  animator.defaultClip = "Tread";
  // Player bodies pass false and are switched on through the animator kept in PlayerController;
  // enemy bodies pass true and run from the start.
  animator.SetEnabled(running);
  return animator;
}

// Player 2's tank wears a green tint so two friends can tell theirs apart.
constexpr eg::Color kSecondTint{0.55f, 1.0f, 0.55f, 0};

// `player` 1 or 2: the second one's tank, gun and shells are on layers of their own, so each
// side's shells stop at the other's tank.
void BuildPlayer(eg::GameObject& go, int player) {
  const bool second = player == 2;
  go.tag = "Player";
  TankBody(go, second ? GameLayers::Player2 : GameLayers::Player);
  auto& pc = go.AddComponent<PlayerController>();
  pc.player = player;
  pc.speed = TankTuning::playerSpeed;
  pc.gridWidth = 0.4f;
  // 23 lines: -4.4, -4.0, … 4.4, where a tank's centre can stand.
  pc.xGrid.assign(23, 0.4f);
  // The entries hold the step between lines, not coordinates: 23 lines have 22 gaps of 0.4, which
  // span the 8.8 units from -4.4 to 4.4.
  pc.yGrid.assign(23, 0.4f);
  pc.playerExplode = {"Explosion_Big"};
  pc.playerExplode2 = {"Explosion_Big"};

  // The children in the order of their indices.
  for (int child = 0; child < PlayerTankLayout::kChildCount; ++child) {
    if (child == PlayerTankLayout::kShield) {
      eg::GameObject& shield = LayoutChild(go, child, "Shield");
      Sprite(shield, "shield_0", SortOrder::TankTop);
      auto& pulse = shield.AddComponent<eg::Animator>();
      pulse.AddClip(FrameClip("Pulse", {"shield_0", "shield_1"}, 0.1f, true));
      pulse.defaultClip = "Pulse";
      // The shield is built with the tank but stays inactive, so showing it later is just a matter
      // of activating this child.
      shield.SetActive(false);
      continue;
    }
    if (child == PlayerTankLayout::kPlacement) {
      Sprite(LayoutChild(go, child, "Appear"), "appear_2", SortOrder::Tank - 1, 0);
      continue;
    }
    const auto& bodies = PlayerTankLayout::kBodies;
    // The level is the child's place in kBodies plus one, so the first entry gives level 1 and the
    // sprites "player_lv1_0" and "player_lv1_1". Every index other than the shield and the
    // placement effect must be listed there; a missing one would yield a level past the last body.
    const int level =
        static_cast<int>(std::find(bodies.begin(), bodies.end(), child) - bodies.begin()) + 1;
    const std::string prefix = "player_lv" + std::to_string(level) + "_";
    eg::GameObject& body = LayoutChild(go, child, "Body" + std::to_string(level));
    eg::SpriteRenderer& sprite = Sprite(body, prefix + "0", SortOrder::Tank, 0);
    // This replaces the whole colour, alpha included. The tint's alpha of 0 keeps the body
    // transparent until it is faded in.
    if (second) sprite.color = kSecondTint;
    pc.moveAnimation[static_cast<size_t>(level - 1)] = Treads(body, prefix, false);
    // Each body has a gun of its own, so deactivating a body silences its gun too. At 0.45 the gun
    // sits 0.09 units ahead of the box, whose front edge is at 0.36.
    eg::GameObject& gun = Child(body, "Gun", {0, 0.45f});
    auto& shoot = gun.AddComponent<Shoot>();
    shoot.player = player;
    // Set only for the second player, because the shell recipe itself puts player shells on
    // PlayerBullet.
    if (second) shoot.shellLayer = GameLayers::Player2Bullet;
    shoot.bullet = {"Bullet"};
    shoot.bullet2 = {"Bullet2"};
    shoot.bullet3 = {"Bullet3"};
    shoot.fireEffect = {"MuzzleFlash"};
    // Only the level 1 body starts active.
    if (level != 1) body.SetActive(false);
  }
}

void BuildEnemy(eg::GameObject& go, int kind) {
  // Kinds count from 1 and the tuning arrays from 0: kind 4 reads index 3, giving speed 1.5 and 6
  // hit points. A kind outside 1 to 4 would read past the arrays.
  const size_t k = static_cast<size_t>(kind - 1);
  go.tag = "Enemy";
  TankBody(go, GameLayers::Enemy);
  // What a probe for a free direction sees; never the tank's own layer.
  using eg::LayerMask;
  // The player layers are left out as well, so a probe with this mask does not count a player's
  // tank as an obstacle.
  const LayerMask blocking = LayerMask::Of(GameLayers::Brick) | LayerMask::Of(GameLayers::Steel) |
                             LayerMask::Of(GameLayers::Water) | LayerMask::Of(GameLayers::Wall) |
                             LayerMask::Of(GameLayers::Base);
  auto& enemy = go.AddComponent<Enemy>(blocking);
  enemy.speed = TankTuning::enemySpeed[k];
  enemy.hitPoints = TankTuning::enemyHitPoints[k];
  enemy.enemyExplode = {eg::Template{"Explosion_Big"}, eg::Template{"Explosion_Small"},
                        eg::Template{"Explosion_Big"}};
  go.AddComponent<Freeze>();
  go.AddComponent<BonusTank>();

  // The body, named "Tank"; faded in after release.
  const std::string prefix = "enemy_" + std::to_string(kind) + "_";
  // The four LayoutChild calls on the tank itself must stay in the order body, health bar, glow,
  // gun, as the layout numbers them.
  eg::GameObject& body = LayoutChild(go, EnemyTankLayout::kBody, "Tank");
  Sprite(body, prefix + "0", SortOrder::Tank, 0);
  Treads(body, prefix, true);

  // The health bar above the tank; its fill shows the hit points left, 1/6 each.
  eg::GameObject& bar = LayoutChild(go, EnemyTankLayout::kHealthBar, "HealthBar", {0, 0.52f});
  // No default clip is set here, unlike on the treads; Enemy receives the animator to play the
  // pulse itself. The bar swells to 1.3 by 1.6 at 0.1 s and is back to normal at 0.2 s.
  auto& pulse = bar.AddComponent<eg::Animator>();
  auto scale = std::make_shared<eg::AnimationClip>("Scale", 0.2f);
  scale->AddScale({{0, {1, 1, 1}}, {0.1f, {1.3f, 1.6f, 1}}, {0.2f, {1, 1, 1}}});
  pulse.AddClip(scale);
  enemy.healthbarScale = pulse;
  // Indices count within the direct parent, so the frame is numbered inside the bar and the fill
  // inside the frame.
  eg::GameObject& frame = LayoutChild(bar, EnemyTankLayout::kHealthBarFrame, "Frame");
  Sprite(frame, "healthbar_frame", SortOrder::TankTop, 0);
  frame.AddComponent<eg::Image>("healthbar_frame").color.a = 0;
  frame.AddComponent<HealthBarView>();
  eg::GameObject& fillObject = LayoutChild(frame, EnemyTankLayout::kHealthBarFill, "Fill");
  Sprite(fillObject, "healthbar_fill", SortOrder::TankTop + 1, 0);
  auto& fill = fillObject.AddComponent<eg::Image>("healthbar_fill");
  fill.type = eg::Image::Type::Filled;
  // Kind 1 starts at 1/6, kind 3 at half and kind 4 full. The divisor has to follow if any kind
  // gets more than 6 hit points.
  fill.fillAmount = static_cast<float>(enemy.hitPoints) / 6.0f;
  fill.color.a = 0;
  enemy.healthBar = fill;

  // The bonus glow, shown when the tank is marked.
  eg::GameObject& glow = LayoutChild(go, EnemyTankLayout::kGlow, "Glow");
  Sprite(glow, "bonus_glow", SortOrder::Tank - 1, 0);
  glow.SetActive(false);

  // The gun; it turns with the tank.
  eg::GameObject& gun = LayoutChild(go, EnemyTankLayout::kGun, "Gun", {0, 0.45f});
  auto& shoot = gun.AddComponent<EnemyShoot>();
  shoot.bullet = {"EnemyBullet"};
  shoot.fireEffect = {"MuzzleFlash"};
}

void BuildProjectile(eg::GameObject& go, const std::string& tag, bool lv3) {
  const bool player = tag != "EnemyBullet";
  go.tag = tag;
  go.layer = player ? GameLayers::PlayerBullet : GameLayers::EnemyBullet;
  auto& rb = go.AddComponent<eg::Rigidbody2D>();
  rb.SetFixedRotation(true);
  // Player tanks move 0.05 units a step, or 2.5 a second, which makes 50 steps a second. A player
  // shell at 9 units a second thus covers 0.18 units a step, more than its own 0.16 box, and could
  // skip over a thin target without this.
  rb.SetBullet(true);
  rb.SetMass(1e-4f);  // light enough not to shove a tank
  go.AddComponent<eg::BoxCollider2D>().SetSize({TankTuning::shellSize, TankTuning::shellSize});
  std::string sprite = player ? "bullet_player_lv" + std::string(lv3                ? "3"
                                                                 : tag == "Bullet2" ? "2"
                                                                                    : "1")
                              : "bullet_enemy";
  Sprite(go, sprite, SortOrder::Bullet);
  // Both branches bind to the base reference so the shared fields are set once. The cast further
  // down is valid only because the same flag chose the type here.
  Bullet& b = lv3 ? go.AddComponent<Bullet_Lv3>() : go.AddComponent<Bullet>();
  b.speed = player ? TankTuning::playerBulletSpeed : TankTuning::enemyBulletSpeed;
  b.explodeEffect = {eg::Template{"Explosion_Small"}, eg::Template{"Explosion_Small"}};
  b.brickExplodeEffect = {"BrickDebris"};
  if (lv3) static_cast<Bullet_Lv3&>(b).steelExplodeEffect = {"SteelDebris"};
}

}  // namespace

void RegisterTankTemplates(eg::Scene& scene) {
  scene.templates.Register("Player", [](eg::GameObject& go) { BuildPlayer(go, 1); });
  scene.templates.Register("Player2", [](eg::GameObject& go) { BuildPlayer(go, 2); });
  // The kind is captured by value, since the loop variable is gone by the time a stored recipe
  // runs.
  for (int kind = 1; kind <= 4; ++kind)
    scene.templates.Register("Enemy_" + std::to_string(kind),
                             [kind](eg::GameObject& go) { BuildEnemy(go, kind); });
  // Copying the pointer is enough: the tags are string literals and live as long as the program.
  for (const char* tag : {"Bullet", "Bullet2", "EnemyBullet"})
    scene.templates.Register(tag, [tag](eg::GameObject& go) { BuildProjectile(go, tag, false); });
  scene.templates.Register("Bullet3",
                           [](eg::GameObject& go) { BuildProjectile(go, "Bullet3", true); });
}

}  // namespace content
