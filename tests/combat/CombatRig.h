#pragma once
// The game scene for the combat tests: the real tanks, projectiles and effects on real Box2D
// with the game's layers, walls and tile layers placed by the test, and small overrides: a
// short spawn shield, the hit points of the next enemy, unarmed enemies unless asked for.

#include <string>
#include <vector>

#include "battlefield/BonusTank.h"
#include "battlefield/BounusController.h"
#include "combat/Bullet.h"
#include "combat/Bullet_Lv3.h"
#include "combat/Enemy.h"
#include "combat/EnemyShoot.h"
#include "combat/Freeze.h"
#include "combat/PlayerController.h"
#include "combat/Shoot.h"
#include "content/CrateTemplates.h"
#include "content/PhysicsSetup.h"
#include "content/TankTemplates.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Image.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/TileLayer.h"
#include "engine/UIElementManager.h"
#include "game/GameData.h"
#include "support/GameRig.h"

class CombatRig : public GameRig {
 public:
  // The game's physics layers, as the tests name them.
  static constexpr int kPlayer = content::GameLayers::Player, kEnemy = content::GameLayers::Enemy,
                       kBullet = content::GameLayers::PlayerBullet,
                       kEnemyBullet = content::GameLayers::EnemyBullet,
                       kWall = content::GameLayers::Wall;
  static constexpr float kTank = content::TankTuning::tankSize;
  static constexpr float kShell = content::TankTuning::shellSize;

  explicit CombatRig(uint32_t seed = 7) : GameRig(seed) {
    for (int kind = 1; kind <= 4; ++kind)
      Amend("Enemy_" + std::to_string(kind), [this](eg::GameObject& go) { Tweak(go); });
    // An enemy tank whose name matches no kind.
    scene.templates.Register("Stranger", *scene.templates.Find("Enemy_1"));
    gc->shieldTime = 0.1f;
    lc->allEnemyInLevel = 20;
    lc->allEnemyTanksInBattle = 5;
    warning = gc->warning_Effect.Get();
    warningUI = Named(eg::UIElementManager::ObjectName("WarningUI")).at(0);
    lifeText = ui->playerLifeText.Get();
    Frames(1);
    trace.clear();  // the launch sounds
  }

  // ---- What happened ----------------------------------------------------------------------------

  /// Crates of any kind on the field.
  [[nodiscard]] int CountCrates() const {
    int n = 0;
    for (const eg::Template& crate : content::CrateTemplateList())
      n += CountNamed(crate.name + "(Clone)");
    return n;
  }

  // ---- Things to place ----------------------------------------------------------------------

  /// A projectile of its template ("Bullet", "Bullet2", "Bullet3", "EnemyBullet") facing
  /// `angle` degrees (0 up, 90 left, 180 down, -90 right).
  eg::GameObject* Fire(const std::string& projectile, eg::Vector2 at, float angle) {
    return scene.Instantiate(projectile, at, eg::Rotation::Euler(0, 0, angle));
  }
  /// A solid static box on the wall layer.
  eg::GameObject& Wall(eg::Vector2 center, eg::Vector2 size) {
    eg::GameObject& go = scene.CreateObject("Wall");
    go.layer = kWall;
    go.transform().SetPosition(center);
    go.AddComponent<eg::BoxCollider2D>().SetSize(size);
    return go;
  }
  /// Walls around a square of half-width `half` centred at `c`, leaving out the sides named
  /// in `open` ("L", "R", "U", "D").
  void Box(eg::Vector2 c, float half, const std::string& open) {
    const float t = 0.5f, reach = half + t / 2, span = 2 * half + 2 * t;
    if (open.find('L') == std::string::npos) Wall({c.x - reach, c.y}, {t, span});
    if (open.find('R') == std::string::npos) Wall({c.x + reach, c.y}, {t, span});
    if (open.find('U') == std::string::npos) Wall({c.x, c.y + reach}, {span, t});
    if (open.find('D') == std::string::npos) Wall({c.x, c.y - reach}, {span, t});
  }
  /// A tile layer object tagged "Brick" or "Steel" on its own physics layer, 24 × 24 cells of
  /// 0.4, as a level map lays it.
  eg::TileLayer& Tiles(const std::string& tag) {
    eg::GameObject& go = scene.CreateObject(tag + "Layer");
    go.tag = tag;
    go.layer = tag == "Steel" ? content::GameLayers::Steel : content::GameLayers::Brick;
    return go.AddComponent<eg::TileLayer>();
  }
  /// An enemy tank of template "Enemy_<kind>" (kind 0: a name no kind matches).
  Enemy& SpawnEnemy(int kind, eg::Vector2 at, int hitPoints = 1) {
    nextHitPoints = hitPoints;
    eg::GameObject* go =
        scene.Instantiate(kind == 0 ? "Stranger" : "Enemy_" + std::to_string(kind), at, {});
    return *go->GetComponent<Enemy>();
  }
  /// Brings in the players' tanks the way the game does, made controllable and unshielded.
  void BringInPlayers() {
    gc->InitPlayerEffect();
    gc->WaitForInitPlayer();
    RunFor(1.0 + gc->shieldTime + 0.1);
  }
  /// The player's tank, brought in as above.
  PlayerController& BringInPlayer() {
    BringInPlayers();
    return *PlayerController::instance;
  }

  // ---- The scene ----------------------------------------------------------------------------

  eg::GameObject* warning = nullptr;
  eg::GameObject* warningUI = nullptr;
  eg::Text* lifeText = nullptr;
  /// Hit points of the next enemy spawned.
  int nextHitPoints = 1;
  /// Whether the next enemies carry their gun.
  bool armedEnemies = false;

 private:
  void Tweak(eg::GameObject& go) {
    auto* enemy = go.GetComponent<Enemy>();
    enemy->hitPoints = nextHitPoints;
    if (enemy->healthBar) enemy->healthBar->fillAmount = static_cast<float>(nextHitPoints) / 6;
    if (!armedEnemies)
      if (auto* gun = go.GetComponentInChildren<EnemyShoot>()) gun->gameObject().SetActive(false);
  }
};
