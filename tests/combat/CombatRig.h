#pragma once
// A headless battle scene for the combat tests: the stored settings in a temporary folder,
// sounds recorded through the trace, real Box2D, the game, level and screen controllers, and
// small templates of tanks, projectiles and effects laid out the way the combat code expects.

#include <memory>
#include <string>
#include <vector>

#include "battlefield/BonusTank.h"
#include "battlefield/BounusController.h"
#include "battlefield/LevelController.h"
#include "combat/Bullet.h"
#include "combat/Bullet_Lv3.h"
#include "combat/Enemy.h"
#include "combat/EnemyShoot.h"
#include "combat/Freeze.h"
#include "combat/PlayerController.h"
#include "combat/Shoot.h"
#include "engine/Animator.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider2D.h"
#include "engine/Image.h"
#include "engine/PhysicsWorld.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/TileLayer.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "support/SceneRig.h"

class CombatRig : public SceneRig {
 public:
  // Physics layers of the rig.
  static constexpr int kPlayer = 8, kEnemy = 9, kBullet = 10, kEnemyBullet = 11, kWall = 12;
  // Tank collider: a little under the 0.8 corridor.
  static constexpr float kTank = 0.76f;
  static constexpr float kShell = 0.16f;

  explicit CombatRig(uint32_t seed = 7) : SceneRig(seed) {
    scene.AddSystem<eg::AudioSystem>(std::make_unique<eg::RecordingAudioBackend>());
    eg::PhysicsWorld& world = eg::PhysicsWorld::Of(scene);
    world.SetLayerCollision(kBullet, kPlayer, false);
    world.SetLayerCollision(kEnemyBullet, kEnemy, false);
    RegisterTemplates();
    scene.Build([this](eg::Scene& s) { BuildControllers(s); });
  }

  // ---- Running --------------------------------------------------------------------------------

  /// One frame holding exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) scene.Frame(0.02);  // the double, or steps drift
  }
  void RunFor(double seconds) { scene.RunFor(seconds); }

  // ---- What happened ----------------------------------------------------------------------------

  [[nodiscard]] std::vector<std::string> Traced(const std::string& kind,
                                                const std::string& field = "name") const {
    std::vector<std::string> out;
    for (const auto& r : trace)
      if (r["kind"] == kind)
        out.push_back(r[field].is_string() ? r[field].get<std::string>() : r[field].dump());
    return out;
  }
  [[nodiscard]] std::vector<std::string> Sounds() const { return Traced("sound.play"); }
  [[nodiscard]] int CountSound(const std::string& name) const {
    int n = 0;
    for (const auto& s : Sounds()) n += s == name;
    return n;
  }
  /// Live objects of that name, active or not.
  [[nodiscard]] int CountNamed(const std::string& name) const {
    int n = 0;
    std::vector<eg::Transform*> open(scene.roots().begin(), scene.roots().end());
    while (!open.empty()) {
      eg::Transform* t = open.back();
      open.pop_back();
      n += t->gameObject().name == name;
      for (eg::Transform* c : t->children()) open.push_back(c);
    }
    return n;
  }

  // ---- Things to place ----------------------------------------------------------------------

  /// A projectile of its template ("Bullet", "Bullet2", "Bullet3", "EnemyBullet") facing
  /// `angle` degrees (0 up, 90 left, 180 down, -90 right).
  eg::GameObject* Fire(const std::string& projectile, eg::Vector2 at, float angle) {
    return scene.Instantiate(projectile, at, eg::Quaternion::Euler(0, 0, angle));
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
  /// A tile layer object tagged "Brick" or "Steel" on the wall layer, 24 × 24 cells of 0.4.
  eg::TileLayer& Tiles(const std::string& tag) {
    eg::GameObject& go = scene.CreateObject(tag + "Layer");
    go.tag = tag;
    go.layer = kWall;
    return go.AddComponent<eg::TileLayer>();
  }
  /// An enemy tank of template "Enemy_<kind>" (kind 0: a name no kind matches).
  Enemy& SpawnEnemy(int kind, eg::Vector2 at, int hitPoints = 1) {
    nextHitPoints = hitPoints;
    eg::GameObject* go =
        scene.Instantiate(kind == 0 ? "Stranger" : "Enemy_" + std::to_string(kind), at, {});
    return *go->GetComponent<Enemy>();
  }
  /// The player's tank the way the game brings it in, made controllable and unshielded.
  PlayerController& BringInPlayer() {
    gc->InitPlayerEffect();
    gc->WaitForInitPlayer();
    RunFor(1.0 + gc->shieldTime + 0.1);
    return *PlayerController::instance;
  }

  // ---- The scene ----------------------------------------------------------------------------

  GameController* gc = nullptr;
  LevelController* lc = nullptr;
  UIController* ui = nullptr;
  eg::GameObject* warning = nullptr;
  eg::GameObject* warningUI = nullptr;
  eg::Text* lifeText = nullptr;
  /// Hit points of the next enemy spawned.
  int nextHitPoints = 1;
  /// Whether the next enemies carry their gun.
  bool armedEnemies = false;

 private:
  static std::vector<AudioController::Sound> MakeSounds() {
    std::vector<AudioController::Sound> sounds;
    for (const char* name : {"explode", "impact", "warning", "finalwarning", "timeeffect",
                             "gameover", "victory", "lose"}) {
      AudioController::Sound s;
      s.name = name;
      auto clip = std::make_shared<eg::AudioClip>();
      clip->name = name;
      clip->samples = {0, 300, 0, -300};
      s.clip = clip;
      sounds.push_back(std::move(s));
    }
    return sounds;
  }

  static void Body(eg::GameObject& go, int layer, float size, bool shell) {
    go.layer = layer;
    auto& rb = go.AddComponent<eg::Rigidbody2D>();
    rb.SetFixedRotation(true);
    if (shell) {
      rb.SetBullet(true);
      rb.SetMass(1e-4f);  // light enough not to shove a tank
    }
    go.AddComponent<eg::BoxCollider2D>().SetSize({size, size});
  }

  static eg::GameObject& Child(eg::GameObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, &parent.transform());
  }

  void RegisterTemplates() {
    eg::TemplateRegistry& t = scene.templates;
    for (const char* effect :
         {"Explode", "BrickDebris", "SteelDebris", "PlayerExplode", "PlayerExplode2",
          "EnemyExplode", "Hole", "Flash", "Appear", "Points_1", "Points_2", "Points_3", "Points_4",
          "Crate", "CrateAppear"})
      t.Register(effect, [](eg::GameObject&) {});
    t.Register("Damage", [](eg::GameObject& go) { go.AddComponent<eg::TextMesh>(); });

    auto projectile = [&](const char* name, bool player, bool lv3) {
      t.Register(name, [name, player, lv3](eg::GameObject& go) {
        go.tag = name;
        Body(go, player ? kBullet : kEnemyBullet, kShell, true);
        Bullet& b = lv3 ? go.AddComponent<Bullet_Lv3>() : go.AddComponent<Bullet>();
        b.speed = 8;
        b.explodeEffect = {eg::Template{"Explode"}, eg::Template{"Explode"}};
        b.brickExplodeEffect = {"BrickDebris"};
        if (lv3) static_cast<Bullet_Lv3&>(b).steelExplodeEffect = {"SteelDebris"};
      });
    };
    projectile("Bullet", true, false);
    projectile("Bullet2", true, false);
    projectile("Bullet3", true, true);
    projectile("EnemyBullet", false, false);

    t.Register("Player", [](eg::GameObject& go) {
      go.tag = "Player";
      Body(go, kPlayer, kTank, false);
      auto& pc = go.AddComponent<PlayerController>();
      pc.speed = 0.05f;
      pc.gridWidth = 0.4f;
      pc.xGrid.assign(23, 0.4f);
      pc.yGrid.assign(23, 0.4f);
      pc.playerExplode = {"PlayerExplode"};
      pc.playerExplode2 = {"PlayerExplode2"};
      static constexpr const char* kNames[] = {"Body1", "Shield", "Appear", "Body2", "Body3"};
      for (int i = 0; i < 5; ++i) {
        eg::GameObject& child = Child(go, kNames[i]);
        child.AddComponent<eg::SpriteRenderer>();
        if (i == 0 || i >= 3) {
          const int level = i == 0 ? 1 : i - 1;
          pc.moveAnimation[level - 1] = child.AddComponent<eg::Animator>();
          eg::GameObject& gun = Child(child, "Gun");
          gun.transform().SetLocalPosition({0, 0.5f});
          auto& shoot = gun.AddComponent<Shoot>();
          shoot.bullet = {"Bullet"};
          shoot.bullet2 = {"Bullet2"};
          shoot.bullet3 = {"Bullet3"};
          shoot.fireEffect = {"Flash"};
          if (i != 0) child.SetActive(false);
        }
      }
    });

    auto enemy = [&](const std::string& name) {
      t.Register(name, [this](eg::GameObject& go) {
        go.tag = "Enemy";
        Body(go, kEnemy, kTank, false);
        auto& e = go.AddComponent<Enemy>(eg::LayerMask::Of(kWall));
        e.speed = 2;
        e.hitPoints = nextHitPoints;
        e.enemyExplode = {eg::Template{"EnemyExplode"}, eg::Template{"EnemyExplode"},
                          eg::Template{"EnemyExplode"}};
        go.AddComponent<Freeze>();
        go.AddComponent<BonusTank>();
        Child(go, "Tank").AddComponent<eg::SpriteRenderer>();
        eg::GameObject& bar = Child(go, "HealthBar");
        eg::GameObject& frame = Child(bar, "Frame");
        frame.AddComponent<eg::Image>();
        auto& fill = Child(frame, "Fill").AddComponent<eg::Image>();
        fill.type = eg::Image::Type::Filled;
        e.healthBar = fill;
        eg::GameObject& glow = Child(go, "Glow");
        glow.AddComponent<eg::SpriteRenderer>();
        glow.SetActive(false);
        if (armedEnemies) {
          eg::GameObject& gun = Child(go, "Gun");
          gun.transform().SetLocalPosition({0, 0.5f});
          auto& shoot = gun.AddComponent<EnemyShoot>();
          shoot.bullet = {"EnemyBullet"};
          shoot.fireEffect = {"Flash"};
        }
      });
    };
    for (const char* name : {"Enemy_1", "Enemy_2", "Enemy_3", "Enemy_4", "Stranger"}) enemy(name);
  }

  void BuildControllers(eg::Scene& s) {
    s.CreateObject("GameData").AddComponent<GameData>();
    s.CreateObject("AudioController").AddComponent<AudioController>(MakeSounds());

    eg::GameObject& lifeObject = s.CreateObject("LifeText");
    lifeText = &lifeObject.AddComponent<eg::Text>();
    ui = &s.CreateObject("UIController").AddComponent<UIController>();
    // Only its widgets and clean-up calls are used here; its launch feedback and frame work
    // belong to the screens' own tests.
    ui->SetEnabled(false);
    ui->playerLifeText = *lifeText;

    warning = &s.CreateObject("Warning_Effect");
    warning->AddComponent<eg::SpriteRenderer>();
    warning->SetActive(false);
    warningUI = &s.CreateObject(eg::UIElementManager::ObjectName("WarningUI"));
    warningUI->SetActive(false);

    eg::GameObject& playerPos = s.CreateObject("InitPlayerPos");
    playerPos.transform().SetPosition({-1.6f, -4.4f});

    gc = &s.CreateObject("GameController").AddComponent<GameController>();
    gc->initPlayerPos = playerPos;
    gc->listPlayer = {eg::Template{"Player"}};
    gc->initPlayerEffect = {"Appear"};
    gc->warning_Effect = *warning;
    gc->shieldTime = 0.1f;
    gc->explodeHole = {"Hole"};
    gc->damage = {"Damage"};
    gc->points = {eg::Template{"Points_1"}, eg::Template{"Points_2"}, eg::Template{"Points_3"},
                  eg::Template{"Points_4"}};

    lc = &s.CreateObject("LevelController").AddComponent<LevelController>();
    lc->allEnemyInLevel = 20;
    lc->allEnemyTanksInBattle = 5;

    auto& bonus = s.CreateObject("BounusController").AddComponent<BounusController>();
    std::array<eg::Template, 6> crates;
    crates.fill(eg::Template{"Crate"});
    bonus.SetContent(crates, {"CrateAppear"});
  }
};
