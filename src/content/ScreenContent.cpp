/*
 * Assembles the whole screen canvas and hands its widgets to one UIController, which the buttons
 * call back into. AddScreens makes the canvas and the controller first, then runs the builders one
 * after another on the same canvas. Their order is the drawing order: a later builder's objects
 * lie in front of an earlier one's. Banners, tally and curtains are built here, the other screens
 * by builders of their own. What should not show at the start is built in full and then
 * deactivated, so the controller's references are already set when it is first shown.
 */
#include "content/ScreenContent.h"

#include <string>

#include "battlefield/LevelController.h"
#include "content/ContentKit.h"
#include "content/HudContent.h"
#include "content/PauseContent.h"
#include "content/QuitContent.h"
#include "content/TitleContent.h"
#include "content/TutorialContent.h"
#include "content/UiBuilder.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiEventSystem.h"
#include "game/GameController.h"
#include "screens/TwoPlayerTally.h"
#include "screens/UIController.h"

namespace content {

namespace {

// The two halves of the game-over banner start apart, above and below the view. At ±450 a 150-high
// picture has its inner edge at ±375, just beyond the ±370 where the parked curtains begin.
void BuildBanners(UiBuilder& ui, eg::GameObject& canvas, UIController& c) {
  eg::GameObject& warning = ui.Element(canvas, "WarningUI", false);
  ui.Label(warning, "LastLife", "LAST LIFE!", {0, 250}, 54, kRed);

  eg::GameObject& over = ui.Element(canvas, "GameOver", false);
  c.gameOverText1 = ui.Picture(over, "GameOverText1", "banner_game", {0, 450}, {444, 150});
  c.gameOverText2 = ui.Picture(over, "GameOverText2", "banner_over", {0, -450}, {444, 150});
}

// Lays the tally out for one player and records in TwoPlayerTally what differs for two: widgets
// that move, widgets for two players only and widgets for one only. A new widget that has to
// differ between the layouts must be entered in one of those lists.
void BuildTally(UiBuilder& ui, eg::GameObject& canvas, UIController& c) {
  eg::GameObject& total = ui.Rect(canvas, "UIE - Total", {0.5f, 0.5f}, {0, 0}, {640, 620});
  total.AddComponent<eg::Image>("ui_panel");
  c.completeText = ui.Picture(total, "CompleteText", "banner_complete", {0, 250}, {507, 51});
  // Shares its place with the "complete" banner, so it starts hidden and the two should not be
  // shown together.
  c.congratText = ui.Picture(total, "CongratText", "banner_congrats", {0, 250}, {543, 51});
  c.congratText->gameObject().SetActive(false);
  c.titleText_1_End = ui.Label(total, "TitleText1", "GAME OVER", {0, 262}, 44, kRed);
  c.titleText_2_End = ui.Label(total, "TitleText2", "STAGE", {-40, 215}, 30, kGold);
  c.levelInLevelEnd = ui.Label(total, "LevelInLevelEnd", "1", {60, 215}, 30, kGold);

  auto& two = total.AddComponent<TwoPlayerTally>();
  c.twoPlayerTally = two;
  // With two players: player 1's points and kills on the left, the icons in the middle, player
  // 2's kills and points on the right.
  auto moves = [&two](eg::Component& widget, eg::Vector2 one, eg::Vector2 twoAt) {
    // The first position must repeat the one the widget was created at, or going back to the
    // one-player layout would shift it.
    two.moved.push_back({widget.gameObject(), one, twoAt});
  };
  // The sign of x picks the caption: -180 gives "1P" and 180 gives "2P". Both start hidden because
  // the panel is built in its one-player state.
  for (auto [name, x] : {std::pair{"Head1", -180.0f}, std::pair{"Head2", 180.0f}}) {
    eg::Text& head = ui.Label(total, name, x < 0 ? "1P" : "2P", {x, 185}, 26, kGold);
    head.gameObject().SetActive(false);
    two.twoOnly.emplace_back(head.gameObject());
  }
  // Pointers to the controller's separately named fields, so that the loop can fill them by index:
  // kind 1 goes to entry 0.
  eg::Ref<eg::Text>* kills[] = {&c.enemy1KilledText, &c.enemy2KilledText, &c.enemy3KilledText,
                                &c.enemy4KilledText};
  eg::Ref<eg::Text>* points[] = {&c.enemy1KilledScoreText, &c.enemy2KilledScoreText,
                                 &c.enemy3KilledScoreText, &c.enemy4KilledScoreText};
  for (int kind = 1; kind <= 4; ++kind) {
    // Rows are 58 units apart, which leaves 6 between the 52-high icons: kind 1 sits at 150, kind
    // 4 at -24, and the total row follows at -90.
    const float y = 150 - 58.0f * static_cast<float>(kind - 1);
    const std::string k = std::to_string(kind);
    moves(ui.Picture(total, "Icon" + k, "enemy_" + k + "_0", {-200, y}, {52, 52}), {-200, y},
          {0, y});
    eg::Text& killed = ui.Label(total, "Enemy" + k + "KilledText", "0", {-90, y}, 34);
    *kills[kind - 1] = killed;
    // With two players a row reads, from left to right, -230 points, -110 kills, 0 icon, 110
    // kills, 230 points, mirrored about the icon.
    moves(killed, {-90, y}, {-110, y});
    // Stays active, unlike the second player's numbers below, since the one-player layout is the
    // starting one.
    two.oneOnly.emplace_back(ui.Label(total, "Times" + k, "PTS", {150, y}, 24, kGold).gameObject());
    eg::Text& scored = ui.Label(total, "Enemy" + k + "KilledScoreText", "0", {40, y}, 34);
    *points[kind - 1] = scored;
    moves(scored, {40, y}, {-230, y});
    const size_t i = static_cast<size_t>(kind - 1);
    two.kills[i] = ui.Label(total, "Enemy" + k + "KilledText2", "0", {110, y}, 34);
    two.points[i] = ui.Label(total, "Enemy" + k + "KilledScoreText2", "0", {230, y}, 34);
    for (eg::Text* t : {two.kills[i].Get(), two.points[i].Get()}) {
      t->gameObject().SetActive(false);
      two.twoOnly.emplace_back(t->gameObject());
    }
  }
  moves(ui.Label(total, "TotalLabel", "TOTAL", {-190, -90}, 30, kGold), {-190, -90}, {0, -90});
  eg::Text& totalKilled = ui.Label(total, "TotalEnemyKilledText", "0", {-90, -90}, 34);
  c.totalEnemyKilledText = totalKilled;
  moves(totalKilled, {-90, -90}, {-110, -90});
  two.total = ui.Label(total, "TotalEnemyKilledText2", "0", {110, -90}, 34);
  two.total->gameObject().SetActive(false);
  two.twoOnly.emplace_back(two.total->gameObject());
  // Score and best are in none of the lists, so they look the same in both layouts.
  ui.Label(total, "ScoreLabel", "SCORE", {-140, -150}, 30, kGold);
  c.score = ui.Label(total, "Score", "0", {80, -150}, 34);
  ui.Label(total, "HighScoreLabel", "BEST", {-140, -195}, 26, kGold);
  c.highScore = ui.Label(total, "HighScore", "0", {80, -195}, 30);

  // Hides a button in two ways: the object is inactive and its own image has alpha 0. Activating
  // it alone leaves that image invisible; the alpha has to be raised as well.
  auto faded = [](eg::Button& b) {
    if (auto* image = b.gameObject().GetComponent<eg::Image>()) image->color.a = 0;
    b.gameObject().SetActive(false);
  };
  // Next and end-game share one spot, and the restart and home buttons at ±90 reach into it too,
  // so whoever shows one of these must hide what it would cover.
  c.btnNextLevel = ui.Press(total, "BtnNextLevel", "ui_button", "icon_next", {0, -260}, {240, 76});
  c.btnNextLevel->AddListener(Handler(&UIController::ButtonNextLevel));
  faded(*c.btnNextLevel);
  eg::Button& endGame =
      ui.Press(total, "BtnEndGame", "ui_button", "icon_star", {0, -260}, {240, 76});
  endGame.AddListener(Handler(&UIController::ButtonHome));
  faded(endGame);
  // Kept as an object, not as a button like its neighbours: the listener is already attached, and
  // it leads to the same handler as the home button.
  c.btnEndGame = endGame.gameObject();
  c.btnRestart =
      ui.Press(total, "BtnRestart", "ui_button_square", "icon_restart", {-90, -260}, {96, 96});
  c.btnRestart->AddListener(Handler(&UIController::ButtonRestart));
  c.btnHome = ui.Press(total, "BtnHome", "ui_button_square", "icon_home", {90, -260}, {96, 96});
  c.btnHome->AddListener(Handler(&UIController::ButtonHome));
  total.SetActive(false);
}

// Makes the two halves that close over the screen between stages, and the stage caption. The
// labels are created after the curtains so that they lie in front of them.
void BuildCurtains(UiBuilder& ui, eg::GameObject& canvas, UIController& c) {
  // 560 units high: off-screen at ±650, overlapping in the middle at ±200.
  auto curtain = [&](const char* name, const char* sprite, float y) {
    eg::GameObject& go = Child(canvas, name);
    auto& r = go.AddComponent<eg::RectTransform>();
    r.SetSizeDelta({800, 560});
    // With the centre at 650 the upper curtain's lower edge is at 650 - 280 = 370; at 200 it
    // reaches -80, and the lower one reaches 80, an overlap of 160 that leaves no gap.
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
  // A scene that already has an event system keeps it; a second one would handle the same pointer
  // again.
  if (!scene.GetSystem<eg::UiEventSystem>()) scene.AddSystem<eg::UiEventSystem>(scene);
  UiBuilder ui(scene);
  eg::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<eg::RectTransform>();
  canvas.AddComponent<eg::Canvas>();
  auto& controller = scene.CreateObject("UIController").AddComponent<UIController>();
  controller.clonePlaneEff = {"Airplane"};
  controller.totalEffect = {"TotalEffect"};
  controller.listFireWorks = {eg::Template{"FireWork_0"}, eg::Template{"FireWork_1"}};
  if (auto* lc = scene.FindObjectOfType<LevelController>()) RegisterLevelButtons(scene, *lc);

  // The HUD lies under the title and level select: the side panels come in under the level
  // select's backdrop, which fills the screen, and show once it gives way to the battle.
  BuildHud(ui, canvas, controller, gc);
  BuildTitle(ui, canvas, controller);
  BuildBanners(ui, canvas, controller);
  BuildTally(ui, canvas, controller);
  BuildCurtains(ui, canvas, controller);
  BuildPausePanel(ui, canvas, controller);
  BuildTutorial(ui, canvas, controller);
  BuildQuitPanel(ui, canvas, controller);

  // Made last so that it lies over all the screens above. Its image is fully transparent, so while
  // the layer is active it can take presses without being seen.
  eg::GameObject& blocker = ui.Stretch(canvas, "BlockingLayer");
  blocker.AddComponent<eg::Image>("").color = {0, 0, 0, 0};
  blocker.SetActive(false);
  controller.blockingLayerImg = blocker;
}

}  // namespace content
