#pragma once
// A small battle scene for the tests of the game and screen controllers: a game controller
// with tiny registered templates, a level controller, a screen controller whose widgets are
// plain fixture objects, the named UI elements, sounds, the SDK facade with a noting
// implementation, and the stored settings in a temporary folder. Everything that happens is
// kept from the trace.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/LevelController.h"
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
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "services/TarnSDK.h"
#include "support/SceneRig.h"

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

inline const std::vector<std::string> kSounds = {"menuMusic", "menuMusic2", "victory",
                                                 "gameover",  "lose",       "click"};

struct BattleRig : SceneRig {
  GameController* gc = nullptr;
  UIController* ui = nullptr;
  LevelController* lc = nullptr;
  eg::GameObject* controllerButtons = nullptr;

  /// Runs `setup` on the fresh scene (before anything starts), then one frame.
  explicit BattleRig(const std::function<void(BattleRig&)>& setup = {}) {
    NotingSdk::calls.clear();
    TarnSDK::GamePlatform::highScoreLeaderboardId = "eagleguard.highscore";  // a configured id
    RegisterTemplates();
    scene.Build([this](eg::Scene& s) { Build(s); });
    if (setup) setup(*this);
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(eg::Scene::kHeadlessFrame);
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
  /// Live objects named `name` (active or not).
  [[nodiscard]] std::vector<eg::GameObject*> Named(const std::string& name) const {
    std::vector<eg::GameObject*> out;
    std::function<void(eg::Transform&)> walk = [&](eg::Transform& t) {
      if (t.gameObject().name == name && !t.gameObject().destroying())
        out.push_back(&t.gameObject());
      for (eg::Transform* c : t.children()) walk(*c);
    };
    for (eg::Transform* root : scene.roots()) walk(*root);
    return out;
  }
  eg::GameObject& Tagged(const std::string& name, const std::string& tag) {
    eg::GameObject& go = scene.CreateObject(name);
    go.tag = tag;
    return go;
  }

  /// A player tank placed and made controllable at once.
  void PlacePlayer() {
    gc->InitPlayerEffect();
    gc->InitPlayer();
  }

 private:
  void RegisterTemplates() {
    auto& t = scene.templates;
    // The player tank: bodies 0, 3, 4 (only body 0 on, as authored), shield 1, appearance 2.
    t.Register("Player", [](eg::GameObject& root) {
      root.tag = "Player";
      root.AddComponent<PlayerController>();
      root.AddComponent<eg::BoxCollider2D>();
      const char* names[] = {"Body1", "Shield", "Appear", "Body2", "Body3"};
      for (int i = 0; i < 5; ++i) {
        eg::GameObject& child = root.scene().CreateObject(names[i], &root.transform());
        auto& sprite = child.AddComponent<eg::SpriteRenderer>(names[i]);
        sprite.color.a = 0;
        if (i == 1) sprite.enabled = false;
        child.SetActive(i == 0);
      }
    });
    for (const char* name : {"Appearance", "WallSide", "Bg0", "Bg1", "Bg2", "Bg3", "Ring", "Base",
                             "TotalEffect", "Firework0", "Firework1"})
      t.Register(name, [](eg::GameObject&) {});
    t.Register("SDK", [](eg::GameObject& root) { root.AddComponent<NotingSdk>(); });
  }

  template <class T>
  eg::Ref<T> Widget(eg::Scene& s, const std::string& name, eg::Transform* parent, bool active) {
    eg::GameObject& go = s.CreateObject(name, parent);
    go.AddComponent<eg::RectTransform>();
    T& w = go.AddComponent<T>();
    go.SetActive(active);
    return w;
  }

  eg::Ref<eg::Button> ButtonWidget(eg::Scene& s, const std::string& name, eg::Transform* parent,
                                   bool active) {
    eg::GameObject& go = s.CreateObject(name, parent);
    go.AddComponent<eg::RectTransform>();
    go.AddComponent<eg::Image>().color.a = 0;
    eg::Button& b = go.AddComponent<eg::Button>();
    go.SetActive(active);
    return b;
  }

  eg::Transform& Element(eg::Scene& s, const std::string& name, bool active) {
    eg::GameObject& go = s.CreateObject("UIE - " + name);
    go.AddComponent<eg::RectTransform>();
    auto& look = go.AddComponent<eg::UIElement>();
    look.show = look.hide = eg::UIElement::Animation::None;
    go.SetActive(active);
    return go.transform();
  }

  void Build(eg::Scene& s) {
    s.CreateObject("GameData").AddComponent<GameData>();
    std::vector<AudioController::Sound> sounds;
    for (const std::string& name : kSounds) {
      AudioController::Sound sound;
      sound.name = name;
      auto clip = std::make_shared<eg::AudioClip>();
      clip->name = name;
      clip->samples = {0, 100, 0, -100};
      sound.clip = clip;
      sounds.push_back(std::move(sound));
    }
    s.CreateObject("AudioController").AddComponent<AudioController>(std::move(sounds));
    s.CreateObject("TarnSDK").AddComponent<TarnSDK>().sdkTemplate = {"SDK"};

    lc = &s.CreateObject("LevelController").AddComponent<LevelController>();

    eg::GameObject& gcObject = s.CreateObject("GameController");
    gcObject.transform().SetPosition({0, -4.4f, 0});
    gc = &gcObject.AddComponent<GameController>();
    gc->listPlayer = {{"Player"}};
    gc->initPlayerEffect = {"Appearance"};
    gc->wallSide = {"WallSide"};
    gc->listBackgrounds = {{"Bg0"}, {"Bg1"}, {"Bg2"}, {"Bg3"}};
    gc->baseProtector = {"Ring"};
    gc->myBase = {"Base"};
    gc->myBasePosition = {0, -4.2f, 0};
    auto anchor = [&s](const char* name, eg::Vector3 at) {
      eg::GameObject& go = s.CreateObject(name);
      go.transform().SetPosition(at);
      return eg::Ref<eg::GameObject>(go);
    };
    gc->initPlayerPos = anchor("InitPlayerPos", {-1.6f, -4.4f, 0});
    gc->initWallSidePos = anchor("InitWallSidePos", {0, 0.5f, 0});
    gc->initBackgroundPos = anchor("InitBackgroundPos", {0, 0, 1});
    gc->basePos = anchor("BasePos", {0, -3, 0});

    eg::GameObject& canvas = s.CreateObject("Canvas");
    eg::Transform* c = &canvas.transform();
    ui = &canvas.AddComponent<UIController>();
    eg::Transform& total = Element(s, "Total", false);
    Element(s, "GameOver", false);
    Element(s, "WarningUI", false);
    controllerButtons = &Element(s, "ControlllerButtons", true).gameObject();
    controllerButtons->AddComponent<eg::CanvasGroup>();

    eg::GameObject& stick = s.CreateObject("Joystick", c);
    stick.AddComponent<eg::RectTransform>();
    eg::GameObject& knob = s.CreateObject("Handle", &stick.transform());
    knob.AddComponent<eg::RectTransform>();
    ui->moveJoyStick = stick.AddComponent<eg::Joystick>();
    gc->playerJoystick = &stick;
    gc->bgJoyStick = Widget<eg::Image>(s, "JoystickBg", c, true)->gameObject();
    gc->handleJoyStick = knob;
    knob.AddComponent<eg::Image>();
    stick.AddComponent<eg::Image>();

    ui->levelText = Widget<eg::Text>(s, "LevelText", c, true);
    ui->playerLifeText = Widget<eg::Text>(s, "LifeText", c, true);
    ui->upCurtain = Widget<eg::Image>(s, "UpCurtain", c, false)->gameObject();
    ui->downCurtain = Widget<eg::Image>(s, "DownCurtain", c, false)->gameObject();
    ui->upCurtain->transform().SetLocalPosition({0, 650, 0});
    ui->downCurtain->transform().SetLocalPosition({0, -650, 0});
    ui->levelTextInChangingScreen = Widget<eg::Text>(s, "Caption", c, false);
    ui->levelInChangingScreen = Widget<eg::Text>(s, "CurtainLevel", c, false);
    eg::Transform* t = &total;
    ui->levelInLevelEnd = Widget<eg::Text>(s, "LevelInLevelEnd", t, true);
    ui->titleText_1_End = Widget<eg::Text>(s, "Title1", t, true);
    ui->titleText_2_End = Widget<eg::Text>(s, "Title2", t, true);
    ui->completeText = Widget<eg::Image>(s, "Complete", t, true);
    ui->congratText = Widget<eg::Image>(s, "Congrat", t, true);
    ui->score = Widget<eg::Text>(s, "Score", t, true);
    ui->highScore = Widget<eg::Text>(s, "HighScore", t, true);
    ui->btnNextLevel = ButtonWidget(s, "NextLevel", t, false);
    ui->btnRestart = ButtonWidget(s, "Restart", t, true);
    ui->btnHome = ButtonWidget(s, "Home", t, true);
    ui->btnEndGame = ButtonWidget(s, "EndGame", t, false)->gameObject();
    ui->gameOverText1 = Widget<eg::Image>(s, "GameOver1", c, true);
    ui->gameOverText2 = Widget<eg::Image>(s, "GameOver2", c, true);
    ui->gameOverText1->transform().SetLocalPosition({0, 450, 0});
    ui->gameOverText2->transform().SetLocalPosition({0, -450, 0});
    std::vector<eg::Ref<eg::Text>*> tally = {
        &ui->enemy1KilledText,      &ui->enemy2KilledText,      &ui->enemy3KilledText,
        &ui->enemy4KilledText,      &ui->enemy1KilledScoreText, &ui->enemy2KilledScoreText,
        &ui->enemy3KilledScoreText, &ui->enemy4KilledScoreText, &ui->totalEnemyKilledText};
    for (size_t i = 0; i < tally.size(); ++i)
      *tally[i] = Widget<eg::Text>(s, "Tally" + std::to_string(i), t, true);
    std::vector<eg::Ref<eg::Text>*> hud = {&ui->enemy1CountText, &ui->enemy2CountText,
                                           &ui->enemy3CountText, &ui->enemy4CountText};
    for (size_t i = 0; i < hud.size(); ++i)
      *hud[i] = Widget<eg::Text>(s, "EnemyCount" + std::to_string(i), c, true);
    ui->totalEffect = {"TotalEffect"};
    ui->listFireWorks = {{"Firework0"}, {"Firework1"}};
  }
};

}  // namespace rig
