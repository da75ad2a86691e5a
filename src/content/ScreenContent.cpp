#include "content/ScreenContent.h"

#include <string>

#include "content/ContentKit.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "game/ScoreView.h"
#include "screens/UIController.h"

namespace {

using eg::Vector2;

// The game's two text colours and its gold.
constexpr eg::Color kWhite{1, 1, 1, 1};
constexpr eg::Color kGold{1, 0.8f, 0.25f, 1};
constexpr eg::Color kRed{1, 0.3f, 0.25f, 1};

struct Ui {
  eg::Scene& scene;

  // A rectangle under `parent`, anchored at `anchor` (both corners) at `pos`, of `size`.
  eg::GameObject& Rect(eg::GameObject& parent, std::string name, Vector2 anchor, Vector2 pos,
                       Vector2 size) {
    eg::GameObject& go = content::Child(parent, std::move(name));
    auto& r = go.AddComponent<eg::RectTransform>();
    r.SetAnchors(anchor, anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return go;
  }
  // A rectangle that fills its parent.
  eg::GameObject& Stretch(eg::GameObject& parent, std::string name) {
    eg::GameObject& go = content::Child(parent, std::move(name));
    auto& r = go.AddComponent<eg::RectTransform>();
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    r.SetAnchoredPosition({0, 0});
    return go;
  }
  eg::Image& Picture(eg::GameObject& parent, std::string name, const std::string& sprite,
                     Vector2 pos, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
    auto& image = Rect(parent, std::move(name), anchor, pos, size).AddComponent<eg::Image>(sprite);
    image.raycastTarget = false;
    return image;
  }
  eg::Text& Label(eg::GameObject& parent, std::string name, const std::string& text, Vector2 pos,
                  float fontSize, eg::Color color = kWhite, Vector2 anchor = {0.5f, 0.5f}) {
    auto& label = Rect(parent, std::move(name), anchor, pos, {fontSize * 12, fontSize * 1.4f})
                      .AddComponent<eg::Text>(text, fontSize);
    label.color = color;
    return label;
  }
  eg::Button& Press(eg::GameObject& parent, std::string name, const std::string& sprite,
                    const std::string& icon, Vector2 pos, Vector2 size) {
    eg::GameObject& go = Rect(parent, std::move(name), {0.5f, 0.5f}, pos, size);
    auto& image = go.AddComponent<eg::Image>(sprite);
    auto& button = go.AddComponent<eg::Button>();
    button.targetGraphic = image;
    if (!icon.empty()) Picture(go, "Icon", icon, {0, 0}, {size.y * 0.6f, size.y * 0.6f});
    return button;
  }
};

// A side panel of the battle screen, anchored to one edge of the canvas.
eg::GameObject& SidePanel(Ui& ui, eg::GameObject& canvas, const char* name, bool left) {
  const float x = left ? 0.0f : 1.0f;
  eg::GameObject& panel =
      ui.Rect(canvas, name, {x, 0.5f}, {left ? 144.0f : -144.0f, 0}, {288, 720});
  panel.AddComponent<eg::Image>("ui_panel_side").raycastTarget = false;
  return panel;
}

void BuildHud(Ui& ui, eg::GameObject& canvas, UIController& c) {
  eg::GameObject& left = SidePanel(ui, canvas, "LeftControll", true);
  eg::GameObject& right = SidePanel(ui, canvas, "RightControll", false);
  c.leftControll = left;
  c.rightControll = right;
  ui.Label(left, "StageLabel", "STAGE", {0, 300}, 30, kGold);
  c.levelText = ui.Label(left, "LevelText", "1", {0, 250}, 44);
  eg::Image& life = ui.Picture(left, "Player_Life_Image", "icon_tank", {-40, 160}, {64, 64});
  auto& pulse = life.gameObject().AddComponent<eg::Animator>();
  auto clip = std::make_shared<eg::AnimationClip>("life", 0.4f);
  clip->AddScale({{0, {1, 1, 1}}, {0.15f, {1.5f, 1.5f, 1}}, {0.4f, {1, 1, 1}}});
  pulse.AddClip(clip);
  c.playerLifeText = ui.Label(left, "PlayerLifeText", "3", {40, 160}, 44);
  ui.Label(left, "ScoreLabel", "SCORE", {0, 70}, 30, kGold);
  eg::Text& score = ui.Label(left, "ScoreText", "0", {0, 20}, 40);
  score.gameObject().AddComponent<ScoreView>().label = score;

  ui.Label(right, "EnemiesLabel", "ENEMIES", {0, 300}, 26, kGold);
  eg::Ref<eg::Text>* counts[] = {&c.enemy1CountText, &c.enemy2CountText, &c.enemy3CountText,
                                 &c.enemy4CountText};
  for (int kind = 1; kind <= 4; ++kind) {
    const float y = 250 - 80.0f * static_cast<float>(kind - 1);
    ui.Picture(right, "EnemyIcon" + std::to_string(kind), "enemy_" + std::to_string(kind) + "_0",
               {-50, y}, {64, 64});
    *counts[kind - 1] =
        ui.Label(right, "Enemy" + std::to_string(kind) + "CountText", "0", {50, y}, 40);
  }
  // Covers that fade away when a level starts.
  for (eg::GameObject* panel : {&left, &right}) {
    auto& cover = ui.Stretch(*panel, "BlackScreen").AddComponent<eg::Image>("");
    cover.color = {0, 0, 0, 0};
    cover.raycastTarget = false;
    (panel == &left ? c.blackScreenLeftControll : c.blackScreenRightControll) = cover;
  }
}

void BuildControls(Ui& ui, eg::GameObject& canvas, UIController& c, GameController& gc) {
  eg::GameObject& controls = ui.Stretch(canvas, "UIE - ControlllerButtons");
  controls.AddComponent<eg::CanvasGroup>();

  eg::GameObject& stick = ui.Rect(controls, "Joystick", {0, 0}, {144, 150}, {230, 230});
  auto& base = stick.AddComponent<eg::Image>("joystick_base");
  base.color.a = 0.5f;
  eg::Image& handle = ui.Picture(stick, "Handle", "joystick_handle", {0, 0}, {110, 110});
  handle.color.a = 0.5f;
  auto& joystick = stick.AddComponent<eg::Joystick>();
  joystick.handle = handle.gameObject().GetComponent<eg::RectTransform>();
  c.moveJoyStick = joystick;
  gc.playerJoystick = stick;
  gc.bgJoyStick = stick;
  gc.handleJoyStick = handle.gameObject();

  eg::GameObject& fire = ui.Rect(controls, "FireButton", {1, 0}, {-144, 150}, {180, 180});
  auto& fireImage = fire.AddComponent<eg::Image>("fire_button");
  auto& fireButton = fire.AddComponent<eg::Button>();
  fireButton.targetGraphic = fireImage;
  fireButton.AddListener([] {
    if (UIController::instance) UIController::instance->ButtonShoot();
  });
}

void BuildBanners(Ui& ui, eg::GameObject& canvas, UIController& c) {
  eg::GameObject& warning = ui.Stretch(canvas, "UIE - WarningUI");
  ui.Label(warning, "LastLife", "LAST LIFE!", {0, 250}, 54, kRed);
  warning.SetActive(false);

  eg::GameObject& over = ui.Stretch(canvas, "UIE - GameOver");
  c.gameOverText1 = ui.Picture(over, "GameOverText1", "banner_game", {0, 450}, {444, 150});
  c.gameOverText2 = ui.Picture(over, "GameOverText2", "banner_over", {0, -450}, {444, 150});
  over.SetActive(false);
}

void BuildTally(Ui& ui, eg::GameObject& canvas, UIController& c) {
  eg::GameObject& total = ui.Rect(canvas, "UIE - Total", {0.5f, 0.5f}, {0, 0}, {640, 620});
  total.AddComponent<eg::Image>("ui_panel");
  c.completeText = ui.Picture(total, "CompleteText", "banner_complete", {0, 250}, {507, 51});
  c.congratText = ui.Picture(total, "CongratText", "banner_congrats", {0, 250}, {543, 51});
  c.congratText->gameObject().SetActive(false);
  c.titleText_1_End = ui.Label(total, "TitleText1", "GAME OVER", {0, 262}, 44, kRed);
  c.titleText_2_End = ui.Label(total, "TitleText2", "STAGE", {-40, 215}, 30, kGold);
  c.levelInLevelEnd = ui.Label(total, "LevelInLevelEnd", "1", {60, 215}, 30, kGold);

  eg::Ref<eg::Text>* kills[] = {&c.enemy1KilledText, &c.enemy2KilledText, &c.enemy3KilledText,
                                &c.enemy4KilledText};
  eg::Ref<eg::Text>* points[] = {&c.enemy1KilledScoreText, &c.enemy2KilledScoreText,
                                 &c.enemy3KilledScoreText, &c.enemy4KilledScoreText};
  for (int kind = 1; kind <= 4; ++kind) {
    const float y = 150 - 58.0f * static_cast<float>(kind - 1);
    const std::string k = std::to_string(kind);
    ui.Picture(total, "Icon" + k, "enemy_" + k + "_0", {-200, y}, {52, 52});
    *kills[kind - 1] = ui.Label(total, "Enemy" + k + "KilledText", "0", {-90, y}, 34);
    ui.Label(total, "Times" + k, "PTS", {150, y}, 24, kGold);
    *points[kind - 1] = ui.Label(total, "Enemy" + k + "KilledScoreText", "0", {40, y}, 34);
  }
  ui.Label(total, "TotalLabel", "TOTAL", {-190, -90}, 30, kGold);
  c.totalEnemyKilledText = ui.Label(total, "TotalEnemyKilledText", "0", {-90, -90}, 34);
  ui.Label(total, "ScoreLabel", "SCORE", {-140, -150}, 30, kGold);
  c.score = ui.Label(total, "Score", "0", {80, -150}, 34);
  ui.Label(total, "HighScoreLabel", "BEST", {-140, -195}, 26, kGold);
  c.highScore = ui.Label(total, "HighScore", "0", {80, -195}, 30);

  auto faded = [](eg::Button& b) {
    if (auto* image = b.gameObject().GetComponent<eg::Image>()) image->color.a = 0;
    b.gameObject().SetActive(false);
  };
  c.btnNextLevel = ui.Press(total, "BtnNextLevel", "ui_button", "icon_next", {0, -260}, {240, 76});
  c.btnNextLevel->AddListener([] {
    if (UIController::instance) UIController::instance->ButtonNextLevel();
  });
  faded(*c.btnNextLevel);
  eg::Button& endGame =
      ui.Press(total, "BtnEndGame", "ui_button", "icon_star", {0, -260}, {240, 76});
  faded(endGame);
  c.btnEndGame = endGame.gameObject();
  c.btnRestart =
      ui.Press(total, "BtnRestart", "ui_button_square", "icon_restart", {-90, -260}, {96, 96});
  c.btnRestart->AddListener([] {
    if (GameController::instance) GameController::instance->RestartGame();
  });
  c.btnHome = ui.Press(total, "BtnHome", "ui_button_square", "icon_home", {90, -260}, {96, 96});
  total.SetActive(false);
}

void BuildCurtains(Ui& ui, eg::GameObject& canvas, UIController& c) {
  // 560 units high: off-screen at ±650, overlapping in the middle at ±200.
  auto curtain = [&](const char* name, const char* sprite, float y) {
    eg::GameObject& go = content::Child(canvas, name);
    auto& r = go.AddComponent<eg::RectTransform>();
    r.SetAnchors({0, 0.5f}, {1, 0.5f});
    r.SetSizeDelta({0, 560});
    r.SetAnchoredPosition({0, y});
    go.AddComponent<eg::Image>(sprite);
    go.SetActive(false);
    return eg::Ref<eg::GameObject>(go);
  };
  c.upCurtain = curtain("UpCurtain", "curtain_top", 650);
  c.downCurtain = curtain("DownCurtain", "curtain_bottom", -650);
  c.levelTextInChangingScreen =
      ui.Label(canvas, "LevelTextInChangingScreen", "STAGE", {-60, 0}, 48, kGold);
  c.levelInChangingScreen = ui.Label(canvas, "LevelInChangingScreen", "1", {90, 0}, 48, kWhite);
  c.levelTextInChangingScreen->gameObject().SetActive(false);
  c.levelInChangingScreen->gameObject().SetActive(false);
}

}  // namespace

void AddScreens(eg::Scene& scene, GameController& gc) {
  Ui ui{scene};
  eg::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<eg::RectTransform>();
  canvas.AddComponent<eg::Canvas>();
  auto& controller = scene.CreateObject("UIController").AddComponent<UIController>();
  controller.clonePlaneEff = {"Airplane"};
  controller.totalEffect = {"TotalEffect"};
  controller.listFireWorks = {eg::Template{"FireWork_0"}, eg::Template{"FireWork_1"}};

  BuildHud(ui, canvas, controller);
  BuildControls(ui, canvas, controller, gc);
  BuildBanners(ui, canvas, controller);
  BuildTally(ui, canvas, controller);
  BuildCurtains(ui, canvas, controller);

  eg::GameObject& blocker = ui.Stretch(canvas, "BlockingLayer");
  blocker.AddComponent<eg::Image>("").color = {0, 0, 0, 0};
  blocker.SetActive(false);
  controller.blockingLayerImg = blocker;
}
