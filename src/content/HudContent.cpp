/*
 * Builds the battle screen's two side panels and leaves references to their widgets in the
 * UIController and the GameController. BuildHud makes the shared parent, BuildSide makes a left
 * and a right frame from the same code, and three further builders fill the frames' centred
 * blocks, with player 2's corner going into the right one. The frames must exist before those
 * builders run. Positions inside a block are offsets from its centre with y pointing up, so each
 * column reads from top to bottom as falling numbers.
 */
#include "content/HudContent.h"

#include <memory>
#include <string>

#include "content/ContentKit.h"
#include "content/UiBuilder.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "game/ScoreView.h"
#include "game/SecondPlayerPanel.h"
#include "screens/HudControls.h"
#include "screens/UIController.h"

namespace content {
namespace {

// The field's outer edges, walls included.
constexpr float kFieldEdge = 5.2f;
// Off-screen, from the centre of the panel's area, until the level select brings them in.
constexpr float kPanelOut = 880;
// The smallest HUD text: 20 px at 800 x 600, whose capitals stand 14 px high.
constexpr float kLabelSize = 36;

// The three nested objects of one side, owned by the scene: the area is the region beside the
// field, the panel moves in and out of it, and the controls block inside the panel holds the
// widgets.
struct Side {
  eg::GameObject* area;
  eg::GameObject* panel;
  eg::GameObject* controls;
};

// Builds one side's frame without its widgets; `left` mirrors the anchors, the off-screen offset
// and the edge where the smoke stands.
Side BuildSide(UiBuilder& ui, eg::GameObject& parent, UIController& c, bool left) {
  eg::GameObject& area = ui.Stretch(parent, left ? "LeftArea" : "RightArea");
  auto* rect = area.GetComponent<eg::RectTransform>();
  // Fitted to the field's edges at start-up; these are the 16:9 values.
  if (left)
    rect->SetAnchors({0, 0}, {0.21f, 1});
  else
    rect->SetAnchors({0.79f, 0}, {1, 1});
  // With no extra size and no offset, the area covers exactly its anchored span: the outer 21 % of
  // the width, over the full height.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});

  eg::GameObject& panel = ui.Stretch(area, left ? "LeftControll" : "RightControll");
  panel.AddComponent<eg::Image>("ui_panel_side");  // swallows presses that miss a control
  // Just the panel starts displaced, by 880 to its own side, while the area stays put; whatever
  // should not travel with the panel belongs in the area.
  panel.transform().SetLocalPosition({left ? -kPanelOut : kPanelOut, 0, 0});
  eg::GameObject& controls = ui.Rect(panel, "Controls", {0.5f, 0.5f}, {0, 0},
                                     {HudControls::kDesignWidth, HudControls::kDesignHeight});
  // The cover that fades away when a level starts, and back on the way home.
  eg::Image& cover = ui.Shade(panel, "BlackScreen", {0, 0, 0, 1}, false);
  (left ? c.blackScreenLeftControll : c.blackScreenRightControll) = cover;

  // Smoke where the panel meets the field, puffed once each time it lands.
  auto puff = std::make_shared<eg::AnimationClip>("Puff", 0.6f);
  // The picture changes every 0.2 s. The puff stays opaque until 0.4 s and is gone by 0.6 s,
  // growing from 0.6 to 1.4 times its size over the whole clip.
  puff->AddSprite({{0, "smoke_0"}, {0.2f, "smoke_1"}, {0.4f, "smoke_2"}});
  puff->AddAlpha({{0, 1}, {0.4f, 1}, {0.6f, 0}});
  puff->AddScale({{0, {0.6f, 0.6f, 1}}, {0.6f, {1.4f, 1.4f, 1}}});
  for (float y : {0.15f, 0.5f, 0.85f}) {
    // Anchored to the area's inner edge, x = 1 on the left side and x = 0 on the right, at 15, 50
    // and 85 % of the height. The parent is the area, not the panel, so the smoke stays beside the
    // field while the panel moves.
    eg::Image& smoke = ui.Picture(area, "Smoke", "smoke_0", {0, 0}, {90, 90}, {left ? 1.0f : 0, y});
    auto& animator = smoke.gameObject().AddComponent<eg::Animator>();
    animator.AddClip(puff);
    animator.defaultClip = "Puff";
    // Starts hidden. Both sides append to the same list, so one run of BuildHud adds six smokes,
    // the left side's three first.
    smoke.gameObject().SetActive(false);
    c.smokeEffectsImpact.emplace_back(smoke.gameObject());
  }
  return {&area, &panel, &controls};
}

void BuildLeftControls(UiBuilder& ui, eg::GameObject& controls, UIController& c,
                       GameController& gc) {
  // One column, labels at kLabelSize: see HudControls::kDesignWidth.
  ui.Label(controls, "StageLabel", "STAGE", {0, 272}, kLabelSize, kGold);
  c.levelText = ui.Label(controls, "LevelText", "1", {0, 226}, 44);
  eg::Image& life = ui.Picture(controls, "Player_Life_Image", "icon_tank", {-38, 164}, {48, 48});
  auto& pulse = life.gameObject().AddComponent<eg::Animator>();
  auto clip = std::make_shared<eg::AnimationClip>("life", 0.4f);
  // Swells the icon to one and a half times its size at 0.15 s and ends at exactly 1, so a
  // finished pulse leaves no change in size.
  clip->AddScale({{0, {1, 1, 1}}, {0.15f, {1.5f, 1.5f, 1}}, {0.4f, {1, 1, 1}}});
  pulse.AddClip(clip);
  c.playerLifeText = ui.Label(controls, "PlayerLifeText", "3", {36, 164}, 44);
  ui.Label(controls, "ScoreLabel", "SCORE", {0, 102}, kLabelSize, kGold);
  eg::Text& score = ui.Label(controls, "ScoreText", "0", {0, 58}, 40);
  // Unlike the level and the lives, this text is not handed to `c`: a ScoreView on the text's own
  // object holds the label instead.
  score.gameObject().AddComponent<ScoreView>().label = score;

  eg::GameObject& stick = ui.Rect(controls, "Joystick", {0.5f, 0.5f}, {0, -200}, {150, 150});
  auto& base = stick.AddComponent<eg::Image>("joystick_base");
  base.color.a = 0.5f;
  eg::Image& handle = ui.Picture(stick, "Handle", "joystick_handle", {0, 0}, {72, 72});
  handle.color.a = 0.5f;
  auto& joystick = stick.AddComponent<eg::Joystick>();
  joystick.handle = handle.gameObject().GetComponent<eg::RectTransform>();
  c.moveJoyStick = joystick;
  // This field and the next name the same object, which carries both the base picture and the
  // Joystick component, so deactivating it through one affects the other as well.
  gc.playerJoystick = stick;
  gc.bgJoyStick = stick;
  gc.handleJoyStick = handle.gameObject();
}

// Player 2's corner, between the enemy counters and the fire button.
void BuildSecondPlayer(UiBuilder& ui, eg::GameObject& controls, GameController& gc) {
  // The last enemy icon is centred at -20 and 44 high, so it ends at -42; the fire button, centred
  // at -200 and 140 high, begins at -130. A row 30 high centred at -87 spans -72 to -102 and
  // clears both.
  constexpr float kY = -87;
  // The prompt and the lives row share one place and would overlap if shown together; both start
  // inactive, and SecondPlayerPanel is given the two of them.
  eg::Text& prompt = ui.Label(controls, "SecondPlayerPrompt", "2P PRESS ENTER", {0, kY}, 20, kGold);
  prompt.gameObject().SetActive(false);
  eg::GameObject& lives = ui.Rect(controls, "SecondPlayerLives", {0.5f, 0.5f}, {0, kY}, {200, 30});
  ui.Label(lives, "SecondPlayerLabel", "2P", {-70, 0}, 22, kGold);
  eg::Image& icon = ui.Picture(lives, "SecondPlayer_Life_Image", "icon_tank", {-10, 0}, {30, 30});
  icon.color = {0.55f, 1.0f, 0.55f, 1};
  auto& pulse = icon.gameObject().AddComponent<eg::Animator>();
  // The clip has the same name as the one on player 1's icon, so either icon can be pulsed by that
  // name.
  auto clip = std::make_shared<eg::AnimationClip>("life", 0.4f);
  clip->AddScale({{0, {1, 1, 1}}, {0.15f, {1.5f, 1.5f, 1}}, {0.4f, {1, 1, 1}}});
  pulse.AddClip(clip);
  gc.players.two.livesLabel = ui.Label(lives, "SecondPlayerLifeText", "3", {45, 0}, 26);
  gc.players.two.lifeIcon = icon.gameObject();
  lives.SetActive(false);
  // Sits on the controls block rather than on the prompt or the lives row, as those two start
  // inactive.
  auto& panel = controls.AddComponent<SecondPlayerPanel>();
  panel.prompt = prompt.gameObject();
  panel.lives = lives;
}

void BuildRightControls(UiBuilder& ui, eg::GameObject& controls, UIController& c) {
  c.btnPause = ui.Press(controls, "BtnPause", "ui_button_square", "icon_pause", {0, 262}, {80, 80});
  c.btnPause->AddListener(Handler(&UIController::ButtonPause));
  ui.Label(controls, "EnemiesLabel", "ENEMY", {0, 190}, kLabelSize, kGold);
  // Pointers to the controller's own fields, so that the loop can fill them by index. They must
  // stay in the order of kinds 1 to 4, as counts[kind - 1] pairs a number with its icon.
  eg::Ref<eg::Text>* counts[] = {&c.enemy1CountText, &c.enemy2CountText, &c.enemy3CountText,
                                 &c.enemy4CountText};
  for (int kind = 1; kind <= 4; ++kind) {
    // The rows go down in steps of 52: y is 136, 84, 32 and -20 for kinds 1 to 4.
    const float y = 136 - 52.0f * static_cast<float>(kind - 1);
    const std::string k = std::to_string(kind);
    ui.Picture(controls, "EnemyIcon" + k, "enemy_" + k + "_0", {-38, y}, {44, 44});
    *counts[kind - 1] = ui.Label(controls, "Enemy" + k + "CountText", "0", {38, y}, kLabelSize);
  }
  // Level with the joystick on the other side: both are centred at y = -200.
  eg::GameObject& fire = ui.Rect(controls, "FireButton", {0.5f, 0.5f}, {0, -200}, {140, 140});
  auto& fireImage = fire.AddComponent<eg::Image>("fire_button");
  auto& fireButton = fire.AddComponent<eg::Button>();
  fireButton.targetGraphic = fireImage;
  fireButton.AddListener(Handler(&UIController::ButtonShoot));
  c.btnShoot = fireButton;
}

}  // namespace

void BuildHud(UiBuilder& ui, eg::GameObject& canvas, UIController& c, GameController& gc) {
  eg::GameObject& controls = ui.Stretch(canvas, "UIE - ControlllerButtons");
  // Off until a level loads: keys and focus reach the controls wherever the panels are.
  controls.AddComponent<eg::CanvasGroup>().interactable = false;
  const Side left = BuildSide(ui, controls, c, true);
  const Side right = BuildSide(ui, controls, c, false);
  c.debugImageLeft = *left.area;
  c.debugImageRight = *right.area;
  c.leftControll = *left.panel;
  c.rightControll = *right.panel;
  BuildLeftControls(ui, *left.controls, c, gc);
  BuildRightControls(ui, *right.controls, c);
  BuildSecondPlayer(ui, *right.controls, gc);

  eg::Scene& scene = canvas.scene();
  // The markers are world objects, not children of the canvas: their x is in world units, while
  // the panels are laid out in canvas units.
  eg::GameObject& leftEdge = scene.CreateObject("FieldEdgeLeft");
  leftEdge.transform().SetPosition({-kFieldEdge, 0, 0});
  eg::GameObject& rightEdge = scene.CreateObject("FieldEdgeRight");
  rightEdge.transform().SetPosition({kFieldEdge, 0, 0});
  c.debugImageLeft2 = leftEdge;
  c.debugImageRight2 = rightEdge;
}

}  // namespace content
