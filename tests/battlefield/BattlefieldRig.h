#pragma once
// A headless battle scene with the controllers the battlefield talks to, small fixture
// templates for the maps and the four enemy kinds, and the HUD texts they write.

#include <string>

#include "battlefield/BonusTank.h"
#include "battlefield/BounusController.h"
#include "battlefield/LevelController.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/UIController.h"
#include "services/TarnSDK.h"
#include "support/SceneRig.h"

class BattlefieldRig : public SceneRig {
 public:
  LevelController* level = nullptr;
  GameController* game = nullptr;
  UIController* ui = nullptr;

  BattlefieldRig() : SceneRig(7) {
    eg::LogSinks::SetEcho(false);
    for (int n = 1; n <= 50; ++n)
      scene.templates.Register("Map_" + std::to_string(n), [](eg::GameObject&) {});
    for (int kind = 1; kind <= 4; ++kind)
      scene.templates.Register("Enemy_" + std::to_string(kind), [](eg::GameObject& root) {
        eg::Scene& s = root.scene();
        root.tag = "Enemy";
        root.AddComponent<BonusTank>();
        auto& body =
            s.CreateObject("Tank", &root.transform()).AddComponent<eg::SpriteRenderer>("enemy");
        body.color.a = 0;
        auto& bar = s.CreateObject("Bar", &root.transform());
        auto& frame = s.CreateObject("Frame", &bar.transform());
        frame.AddComponent<eg::Image>("healthbar_frame").color.a = 0;
        s.CreateObject("Fill", &frame.transform())
            .AddComponent<eg::Image>("healthbar_fill")
            .color.a = 0;
        auto& glow = s.CreateObject("Glow", &root.transform());
        glow.AddComponent<eg::SpriteRenderer>("bonus_glow").color.a = 0;
        glow.SetActive(false);
      });
    scene.templates.Register("Spawn", [](eg::GameObject&) {});
    scene.Build([&](eg::Scene& s) {
      s.CreateObject("GameData").AddComponent<GameData>();
      s.CreateObject("TarnSDK").AddComponent<TarnSDK>();
      game = &s.CreateObject("GameController").AddComponent<GameController>();
      game->initEnemyEFfect = {"Spawn"};
      ui = &s.CreateObject("UIController").AddComponent<UIController>();
      ui->levelText = &s.CreateObject("LevelText").AddComponent<eg::Text>("");
      ui->enemy1CountText = &s.CreateObject("E1").AddComponent<eg::Text>("");
      ui->enemy2CountText = &s.CreateObject("E2").AddComponent<eg::Text>("");
      ui->enemy3CountText = &s.CreateObject("E3").AddComponent<eg::Text>("");
      ui->enemy4CountText = &s.CreateObject("E4").AddComponent<eg::Text>("");
      auto& levelObject = s.CreateObject("LevelController");
      level = &levelObject.AddComponent<LevelController>();
      level->initLevelPos = &s.CreateObject("InitLevelPos");
      level->listLevel.resize(51);
      for (int n = 1; n <= 50; ++n)
        level->listLevel[static_cast<size_t>(n)] = {"Map_" + std::to_string(n)};
      const eg::Vector3 spawns[] = {{-4.4f, 4.4f}, {0, 4.4f}, {4.4f, 4.4f}};
      for (size_t i = 0; i < 3; ++i) {
        auto& point = s.CreateObject("Spawn" + std::to_string(i));
        point.transform().SetPosition(spawns[i]);
        level->initEnemyPos[i] = &point;
      }
      for (size_t k = 0; k < 4; ++k) level->enemyTank[k] = {"Enemy_" + std::to_string(k + 1)};
    });
    scene.Frame(eg::Scene::kHeadlessFrame);
  }

  void Run(double seconds) { scene.RunFor(seconds); }
  [[nodiscard]] int EnemiesOnField() const {
    return static_cast<int>(scene.FindGameObjectsWithTag("Enemy").size());
  }
};
