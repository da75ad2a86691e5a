#pragma once
// A headless battle for the power-up tests: the real crate, tank, effect and furniture
// templates on real Box2D with the game's layers, the controllers the crates talk to, sounds,
// log lines and vibrations recorded through the trace.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battlefield/LevelController.h"
#include "combat/Enemy.h"
#include "content/CrateTemplates.h"
#include "content/EffectTemplates.h"
#include "content/FurnitureTemplates.h"
#include "content/PhysicsSetup.h"
#include "content/TankTemplates.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "support/SceneRig.h"

class ItemRig : public SceneRig {
 public:
  explicit ItemRig(uint32_t seed = 11) : SceneRig(seed) {
    eg::LogSinks::SetEcho(false);
    scene.AddSystem<eg::AudioSystem>(std::make_unique<eg::RecordingAudioBackend>());
    ConfigurePhysics(scene);
    RegisterTankTemplates(scene);
    RegisterEffectTemplates(scene);
    RegisterFurnitureTemplates(scene);
    RegisterCrateTemplates(scene);
    // A popup that stays where it was made, so its place tells where the crate put it.
    scene.templates.Register("Points_500", [](eg::GameObject&) {});
    scene.Build([this](eg::Scene& s) { BuildControllers(s); });
    scene.Frame(eg::Scene::kHeadlessFrame);
  }

  // ---- Running --------------------------------------------------------------------------------

  /// Frames of exactly one physics step each.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) scene.Frame(0.02);  // the double, or steps drift
  }
  void RunFor(double seconds) { scene.RunFor(seconds); }

  // ---- Things to place ------------------------------------------------------------------------

  /// The player tank, controllable and past its spawn shield.
  eg::GameObject& BringInPlayer() {
    gc->InitPlayerEffect();
    gc->WaitForInitPlayer();
    RunFor(1.0 + gc->shieldTime + 0.1);
    return *gc->clonePlayer;
  }
  [[nodiscard]] eg::GameObject* tank() const { return gc->clonePlayer.Get(); }
  eg::GameObject* Drop(const std::string& crate, eg::Vector2 at) {
    return scene.Instantiate(crate, at, eg::Quaternion::identity());
  }
  /// Drops the crate under the player tank and steps until the overlap has been delivered.
  eg::Ref<eg::GameObject> PickUp(const std::string& crate) {
    eg::Ref<eg::GameObject> item = Drop(crate, tank()->transform().position().xy());
    Step();
    return item;
  }
  Enemy& SpawnEnemy(int kind, eg::Vector2 at) {
    return *scene.Instantiate("Enemy_" + std::to_string(kind), at, {})->GetComponent<Enemy>();
  }

  // ---- What happened --------------------------------------------------------------------------

  /// Sound names played and log lines written, in order.
  [[nodiscard]] std::vector<std::string> Sounds() const { return Traced("sound.play", "name"); }
  [[nodiscard]] std::vector<std::string> Logs() const { return Traced("log", "text"); }
  [[nodiscard]] int CountLog(const std::string& line) const { return Count(Logs(), line); }
  [[nodiscard]] int CountSound(const std::string& name) const { return Count(Sounds(), name); }
  [[nodiscard]] std::vector<std::string> Traced(const std::string& kind,
                                                const std::string& field) const {
    std::vector<std::string> out;
    for (const auto& r : trace)
      if (r["kind"] == kind)
        out.push_back(r[field].is_string() ? r[field].get<std::string>() : r[field].dump());
    return out;
  }
  /// Live objects of that name anywhere in the scene, active or not.
  [[nodiscard]] std::vector<eg::GameObject*> Named(const std::string& name) const {
    std::vector<eg::GameObject*> out;
    std::vector<eg::Transform*> open(scene.roots().begin(), scene.roots().end());
    while (!open.empty()) {
      eg::Transform* t = open.back();
      open.pop_back();
      if (t->gameObject().name == name && !t->gameObject().destroying())
        out.push_back(&t->gameObject());
      for (eg::Transform* c : t->children()) open.push_back(c);
    }
    return out;
  }
  [[nodiscard]] int CountNamed(const std::string& name) const {
    return static_cast<int>(Named(name).size());
  }

  GameController* gc = nullptr;
  LevelController* lc = nullptr;
  UIController* ui = nullptr;
  eg::Text* lifeText = nullptr;
  eg::Animator* lifeImage = nullptr;

 private:
  static int Count(const std::vector<std::string>& all, const std::string& one) {
    int n = 0;
    for (const auto& s : all) n += s == one;
    return n;
  }

  static std::vector<AudioController::Sound> MakeSounds() {
    std::vector<AudioController::Sound> sounds;
    for (const char* name : {"explode", "impact", "collect", "bombeffect", "freeze", "shieldeffect",
                             "shoveleffect", "upgrade2", "upgrade3", "timeeffect", "warning",
                             "finalwarning", "victory", "gameover", "lose"}) {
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

  void BuildControllers(eg::Scene& s) {
    s.CreateObject("GameData").AddComponent<GameData>();
    s.CreateObject("AudioController").AddComponent<AudioController>(MakeSounds());

    ui = &s.CreateObject("UIController").AddComponent<UIController>();
    // Only its widgets and clean-up calls are used here; its launch feedback and frame work
    // belong to the screens' own tests.
    ui->SetEnabled(false);
    lifeText = &s.CreateObject("LifeText").AddComponent<eg::Text>();
    ui->playerLifeText = *lifeText;
    ui->totalEffect = {"TotalEffect"};
    eg::GameObject& lifeIcon = s.CreateObject("Player_Life_Image");
    lifeImage = &lifeIcon.AddComponent<eg::Animator>();
    lifeImage->AddClip(std::make_shared<eg::AnimationClip>("life", 0.3f));

    eg::GameObject& camera = s.CreateObject("Main Camera");
    auto& shake = camera.AddComponent<eg::Animator>();
    shake.AddClip(std::make_shared<eg::AnimationClip>("Shake", 0.3f));

    eg::GameObject& controller = s.CreateObject("GameController");
    controller.transform().SetPosition(kBasePosition);
    gc = &controller.AddComponent<GameController>();
    gc->camShake = shake;
    eg::GameObject& playerPos = s.CreateObject("InitPlayerPos");
    playerPos.transform().SetPosition({-1.6f, -4.4f});
    gc->initPlayerPos = playerPos;
    gc->basePos = s.CreateObject("BasePos");
    gc->listPlayer = {eg::Template{"Player"}};
    gc->initPlayerEffect = {"AppearEffect"};
    gc->shieldTime = 2;
    gc->explodeHole = {"Crater"};
    gc->points = {eg::Template{"Points_100"}, eg::Template{"Points_200"},
                  eg::Template{"Points_400"}, eg::Template{"Points_500"}};
    gc->baseProtector = {"BaseProtector"};
    gc->myBase = {"Base"};
    gc->myBasePosition = kBasePosition;

    lc = &s.CreateObject("LevelController").AddComponent<LevelController>();
    const eg::Vector3 spawns[] = {{-4.4f, 4.4f}, {0, 4.4f}, {4.4f, 4.4f}};
    for (size_t i = 0; i < 3; ++i) {
      eg::GameObject& point = s.CreateObject("InitEnemyPos" + std::to_string(i));
      point.transform().SetPosition(spawns[i]);
      lc->initEnemyPos[i] = point;
    }
    for (size_t k = 0; k < 4; ++k) lc->enemyTank[k] = {"Enemy_" + std::to_string(k + 1)};
  }
};
