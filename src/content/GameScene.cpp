/*
 * Fills a scene with the whole game in two passes: the recipes first, then the start-up objects
 * that refer to those recipes by name. The objects are made in order of need: the camera's
 * animator goes to the game controller, the game controller goes to the screens, and the screens
 * supply the UIController that is looked up afterwards. The controllers receive template names and
 * anchor objects, and the copies are made from these later. A name given here must match its
 * registration exactly, for the compiler can't catch a slip.
 */
#include "content/GameScene.h"

#include <string>

#include "battlefield/BounusController.h"
#include "battlefield/LevelController.h"
#include "battlefield/LevelCount.h"
#include "content/AtlasSpriteSizes.h"
#include "content/ContentKit.h"
#include "content/CrateTemplates.h"
#include "content/EffectTemplates.h"
#include "content/FurnitureTemplates.h"
#include "content/LevelTemplates.h"
#include "content/PhysicsSetup.h"
#include "content/ScreenContent.h"
#include "content/ServicesContent.h"
#include "content/SoundContent.h"
#include "content/TankTemplates.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "game/SecondPlayerControls.h"
#include "screens/UIController.h"
#include "services/TarnSDK.h"

namespace content {

namespace {

// The camera, with the short shake that explosions fire.
eg::Animator& AddCamera(eg::Scene& scene) {
  eg::GameObject& camera = scene.CreateObject("Main Camera");
  camera.transform().SetPosition({0, 0, -10});
  camera.AddComponent<eg::Camera>();
  auto& animator = camera.AddComponent<eg::Animator>();
  auto shake = std::make_shared<eg::AnimationClip>("Shake", 0.3f);
  // The keys are whole positions, not offsets from where the camera stands, so z is -10 throughout
  // and the first and last keys repeat the resting place set above. If the camera is moved, these
  // have to move with it, or a shake would pull it back to the old spot.
  shake->AddPosition({{0, {0, 0, -10}},
                      {0.05f, {0.08f, 0.05f, -10}},
                      {0.1f, {-0.07f, -0.04f, -10}},
                      {0.15f, {0.05f, -0.06f, -10}},
                      {0.2f, {-0.04f, 0.04f, -10}},
                      {0.3f, {0, 0, -10}}});
  animator.AddClip(shake);
  return animator;
}

// The fields are filled in after AddComponent has returned, so nothing in GameController may rely
// on them while it is being added.
GameController& AddGameController(eg::Scene& scene, eg::Animator& shake) {
  // The ring is laid out around the controller's own position: the base's.
  eg::GameObject& go = scene.CreateObject("GameController");
  go.transform().SetPosition(kBasePosition);
  auto& gc = go.AddComponent<GameController>();
  go.AddComponent<SecondPlayerControls>();
  gc.camShake = shake;
  // Makes an empty object that serves as a position marker and returns a reference to it; the
  // scene keeps ownership.
  auto anchor = [&scene](const char* name, eg::Vector3 at) {
    eg::GameObject& a = scene.CreateObject(name);
    a.transform().SetPosition(at);
    return eg::Ref<eg::GameObject>(a);
  };
  // Player 1 starts 1.6 units to the left of the base, at the same height of -4.4.
  gc.initPlayerPos = anchor("InitPlayerPos", {-1.6f, -4.4f});
  gc.initWallSidePos = anchor("InitWallSidePos", {});
  gc.initBackgroundPos = anchor("InitBackgroundPos", {});
  gc.basePos = anchor("BasePos", {});
  gc.listPlayer = {eg::Template{"Player"}};
  gc.players.secondTank = {"Player2"};
  gc.players.secondShellLayer = GameLayers::Player2Bullet;
  gc.initPlayerEffect = {"AppearEffect"};
  gc.initEnemyEFfect = {"SpawnEffect"};
  gc.wallSide = {"WallSide"};
  for (int i = 0; i < 4; ++i) gc.listBackgrounds.push_back({"Background_" + std::to_string(i)});
  gc.shieldTime = 3.0f;
  gc.explodeHole = {"Crater"};
  // The index picks the popup: 0 to 3 give 100, 200, 400 and 500, so index 2 is 400 and there is
  // no entry for 300.
  gc.points = {eg::Template{"Points_100"}, eg::Template{"Points_200"}, eg::Template{"Points_400"},
               eg::Template{"Points_500"}};
  gc.damage = {"Damage"};
  gc.baseProtector = {"BaseProtector"};
  gc.myBase = {"Base"};
  gc.myBasePosition = kBasePosition;

  // A red veil over the field after a lost life.
  eg::GameObject& warning = scene.CreateObject("Warning_Effect");
  warning.transform().SetLocalScale({24, 240, 1});
  auto& veil = Sprite(warning, "healthbar_fill", SortOrder::Popup - 1, 0);
  // Alpha 0 and the inactive object both hide the veil: showing it takes activating the object and
  // raising its alpha.
  veil.color = {1, 0.1f, 0.1f, 0};
  warning.SetActive(false);
  gc.warning_Effect = warning;
  return gc;
}

LevelController& AddLevelController(eg::Scene& scene) {
  eg::GameObject& go = scene.CreateObject("LevelController");
  auto& lc = go.AddComponent<LevelController>();
  eg::GameObject& levelPos = scene.CreateObject("InitLevelPos");
  lc.initLevelPos = levelPos;
  lc.listLevel.push_back({});  // maps are numbered from 1
  // After the empty slot 0, index n holds map n, so a level number indexes the list directly:
  // listLevel[3] is "Level_3".
  for (int n = 1; n <= kMapCount; ++n) lc.listLevel.push_back({LevelTemplateName(n)});
  // Left, middle and right along y = 4.4, the base's height mirrored to the top of the field.
  const eg::Vector3 spawns[] = {{-4.4f, 4.4f}, {0, 4.4f}, {4.4f, 4.4f}};
  for (size_t i = 0; i < 3; ++i) {
    eg::GameObject& point = scene.CreateObject("InitEnemyPos" + std::to_string(i));
    point.transform().SetPosition(spawns[i]);
    lc.initEnemyPos[i] = point;
  }
  // Slots count from 0 and the names from 1: enemyTank[0] is "Enemy_1" and enemyTank[3] is
  // "Enemy_4".
  for (size_t k = 0; k < 4; ++k) lc.enemyTank[k] = {"Enemy_" + std::to_string(k + 1)};
  return lc;
}

}  // namespace

void RegisterGameTemplates(eg::Scene& scene, const std::filesystem::path& assetDir) {
  ConfigurePhysics(scene);
  RegisterLevelTemplates(scene, assetDir);
  RegisterFurnitureTemplates(scene);
  RegisterEffectTemplates(scene);
  RegisterTankTemplates(scene);
  RegisterCrateTemplates(scene);
}

GameSceneParts AddGameObjects(eg::Scene& scene, const std::filesystem::path& assetDir) {
  InstallAtlasSpriteSizes();
  scene.CreateObject("GameData").AddComponent<GameData>();
  AddAudioController(scene);
  const ServiceSettings ids =
      AddServices(scene, scene.CreateObject("TarnSDK").AddComponent<TarnSDK>(), assetDir);
  eg::Animator& shake = AddCamera(scene);
  GameController& gc = AddGameController(scene, shake);
  LevelController& lc = AddLevelController(scene);
  AddScreens(scene, gc);
  // AddScreens has to come before this line: the lookup must find a UIController, as its result is
  // dereferenced at once.
  UIController& ui = *scene.FindObjectOfType<UIController>();
  // The store page counts as present just when the service settings name a package id.
  ui.hasStorePage = !ids.packageId.empty();
  auto& bonus = scene.CreateObject("BounusController").AddComponent<BounusController>();
  bonus.SetContent(CrateTemplateList(), {"ItemAppear"});
  return {gc, lc, ui, bonus};
}

// Registration goes first, so that an object which copies a template as it starts finds the
// recipe.
void BuildGameScene(eg::Scene& scene, const std::filesystem::path& assetDir) {
  RegisterGameTemplates(scene, assetDir);
  AddGameObjects(scene, assetDir);
}

}  // namespace content
