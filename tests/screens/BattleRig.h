#pragma once
// The real game scene for the tests of the game and screen controllers, with the services
// answered by a noting SDK. Everything that happens is kept from the trace.

#include <functional>
#include <string>
#include <vector>

#include "combat/PlayerController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "game/GameData.h"
#include "services/AudioController.h"
#include "services/TarnSDK.h"
#include "support/GameRig.h"

namespace rig {

/// Notes every call that reaches the services, with its arguments.
struct NotingSdk : eg::Behaviour, TarnSDK::ITarnSDK {
  static inline std::vector<std::string> calls;
  void Init() override {}
  void ReportScore(const std::string& id, int64_t score) override {
    calls.push_back("ReportScore " + id + " " + std::to_string(score));
  }
  void ShowLeaderboard() override {}
  void OnGameStart() override {}
  void OnGameOver(const std::string&) override {}
  void OnGameResume() override {}
  void OnGamePause() override {}
  void TrackLevelFailed(int n) override { calls.push_back("Failed " + std::to_string(n)); }
  void TrackLevelStart(int) override {}
  void TrackLevelCompleted(int n) override { calls.push_back("Completed " + std::to_string(n)); }
  void ShowFullScreen() override { calls.push_back("FullScreen"); }
  void ShowBanner(bool) override {}
  void ShowVideoReward(std::function<void(bool)>) override {}
  bool IsVideoRewardReady() override { return false; }
  void Share() override {}
  void Rate() override {}
  void Like() override {}
};

struct BattleRig : GameRig {
  eg::GameObject* controllerButtons = nullptr;

  /// Runs `setup` on the fresh scene (before anything starts), then the launch's frames.
  explicit BattleRig(const std::function<void(BattleRig&)>& setup = {})
      : GameRig(1, {}, [](GameRig& r) {
          // The services' calls are what these tests read, so they go to a noting SDK.
          r.scene.templates.Register("TarnSDKV1",
                                     [](eg::GameObject& go) { go.AddComponent<NotingSdk>(); });
          // Fireworks that stay where they were set off, so they can be counted and placed.
          for (const char* name : {"FireWork_0", "FireWork_1", "TotalEffect"})
            r.scene.templates.Register(name, [](eg::GameObject&) {});
        }) {
    NotingSdk::calls.clear();
    TarnSDK::GamePlatform::highScoreLeaderboardId = "eagleguard.highscore";  // a configured id
    controllerButtons = scene.Find("UIE - ControlllerButtons");
    if (setup) setup(*this);
    Frames(2);  // the launch's own records (data collection) come in its first two frames
    trace.clear();
  }

  void Seconds(double s) { scene.RunFor(s); }

  /// The names of the trace records of `kind` ("sound.play", "ui.show", ...).
  [[nodiscard]] std::vector<std::string> Traced(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& r : trace)
      if (r["kind"] == kind) out.push_back(r.contains("name") ? r["name"] : r["key"]);
    return out;
  }
  [[nodiscard]] int Count(const std::string& kind, const std::string& name) const {
    int n = 0;
    for (const std::string& s : Traced(kind)) n += s == name;
    return n;
  }
  eg::GameObject& Tagged(const std::string& name, const std::string& tag) {
    eg::GameObject& go = scene.CreateObject(name);
    go.tag = tag;
    return go;
  }

  /// A player tank placed and made controllable at once, with the controls on as in a level.
  void PlacePlayer() {
    ui->SwitchControllerButtons(true);
    gc->InitPlayerEffect();
    gc->InitPlayer();
  }
};

}  // namespace rig
