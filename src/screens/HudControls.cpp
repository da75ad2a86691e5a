/*
 * Fits the side panels to the screen, turns the joystick into the tank's direction flags, and
 * serves the fire and sensitivity buttons. Update drives it: it refits the panels when the screen
 * size differs from the one last fitted, then reads the joystick against the dead zone that the
 * sensitivity buttons change. The panels slide to local X 0 inside areas whose anchors
 * FitSidePanels sets, so sliding and fitting do not disturb each other. Smoke and its sound run as
 * timed routines whose delays have to match the slide.
 */
#include "screens/HudControls.h"

#include <algorithm>
#include <cmath>

#include "battlefield/LevelController.h"
#include "combat/PlayerController.h"
#include "combat/Shoot.h"
#include "combat/TankLayout.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "toolkit/FScreen.h"

namespace {

/// Where a panel waits off-screen, from the centre of its area.
constexpr float kPanelOut = 880;
// waitForInitSmokeEffect waits the same 0.8 s, written out there, so that the puffs appear as the
// panels land. Change both together.
constexpr float kSlideSeconds = 0.8f;
// How far the dead zone moves for one step of the shown sensitivity, in the opposite direction.
constexpr float kSensitivityStep = 0.035f;

void SetAlpha(const eg::Ref<eg::GameObject>& go, float alpha) {
  if (go)
    if (auto* graphic = go->GetComponent<eg::Graphic>()) graphic->color.a = alpha;
}

eg::RectTransform* RectOf(const eg::Ref<eg::GameObject>& go) {
  return go ? go->GetComponent<eg::RectTransform>() : nullptr;
}

/// The fraction of the visible world width at which world X `x` lies.
float ScreenFraction(float x) {
  const eg::Camera* camera = eg::Camera::main();
  const float w = camera ? F::CameraWidth() : 0;
  // Without a camera or a width, a world X left of the origin counts as the left screen edge and
  // any other as the right one.
  if (w <= 0) return x < 0 ? 0.0f : 1.0f;
  // With the camera at 0 and a visible width of 20, x = -5 gives (-5 + 10) / 20 = 0.25. Points
  // outside the view clamp to the nearer edge.
  return std::clamp((x - camera->transform().position().x + w / 2) / w, 0.0f, 1.0f);
}

/// Scales the controls of a panel (its first child) to the panel's width.
void FitControls(const eg::Ref<eg::GameObject>& panel) {
  eg::RectTransform* rect = RectOf(panel);
  eg::Transform* controls = panel ? panel->transform().GetChild(0) : nullptr;
  if (!rect || !controls) return;
  const eg::Rect area = rect->rect();
  // The smaller ratio wins, so the controls fit both ways without distortion: an area of 120 x 620
  // gives min(0.75, 1) = 0.75.
  const float s =
      std::min(area.width / HudControls::kDesignWidth, area.height / HudControls::kDesignHeight);
  controls->SetLocalScale({s, s, 1});
}

}  // namespace

void HudControls::FitSidePanels() {
  // Noted first, so that Update calls this again only after another change of size.
  fittedFor_ = ui_.scene().screen;
  if (eg::RectTransform* area = RectOf(ui_.debugImageLeft))
    if (eg::Canvas* canvas = area->canvas()) canvas->Refresh();  // the screen may have changed
  if (eg::RectTransform* left = RectOf(ui_.debugImageLeft); left && ui_.debugImageLeft2) {
    // The second image marks the field's edge in the world; the panel's area ends at the same
    // place on the screen.
    const float x = ScreenFraction(ui_.debugImageLeft2->transform().position().x);
    left->SetAnchorMax({x, left->anchorMax().y});
  }
  if (eg::RectTransform* right = RectOf(ui_.debugImageRight); right && ui_.debugImageRight2) {
    const float x = ScreenFraction(ui_.debugImageRight2->transform().position().x);
    right->SetAnchorMin({x, right->anchorMin().y});
  }
  // Comes after the anchors are set, since the scale is taken from the panel's resulting
  // rectangle.
  FitControls(ui_.leftControll);
  FitControls(ui_.rightControll);
}

void HudControls::Update() {
  const eg::Screen& screen = ui_.scene().screen;
  if (screen.width != fittedFor_.width || screen.height != fittedFor_.height) FitSidePanels();

  GameController* gc = GameController::instance;
  if (!gc) return;
  // With a player but no finger or button down, the joystick goes back and is not read. Without a
  // player the code runs on, so the joystick can still be hidden.
  if (!ui_.scene().input.pointer.down && PlayerController::instance) {
    gc->ReturnJoystick();
    return;
  }
  const float h = ui_.moveJoyStick ? ui_.moveJoyStick->Horizontal() : 0;
  const float v = ui_.moveJoyStick ? ui_.moveJoyStick->Vertical() : 0;

  // The joystick shows at half alpha while there is a tank to steer. Set directly: a fresh
  // 0.01 s fade each frame would end at the same value.
  const bool hasTank = static_cast<bool>(gc->clonePlayer);
  SetAlpha(gc->bgJoyStick, hasTank ? 0.5f : 0);
  SetAlpha(gc->handleJoyStick, hasTank ? 0.5f : 0);
  if (gc->playerJoystick)
    if (auto* image = gc->playerJoystick->GetComponent<eg::Image>()) image->enabled = hasTank;
  if (!hasTank) return;

  PlayerController* player = PlayerController::instance;
  if (!player) return;
  const float deadZone = GameData::GetSensitivityReal();
  const float ah = std::fabs(h), av = std::fabs(v);
  // A value equal to the dead zone still counts as rest, and rest clears all four flags. With a
  // dead zone of 0.2, h = 0.5 and v = -0.3 set only isTouchRight; at most one flag is ever true.
  const bool still = ah <= deadZone && av <= deadZone;
  const bool horizontal = !still && ah > av;  // ties go to the vertical axis
  player->isTouchRight = horizontal && h > 0;
  // h cannot be 0 here, because horizontal needs |h| above |v|; "<= 0" simply means left.
  player->isTouchLeft = horizontal && h <= 0;
  player->isTouchUp = !still && !horizontal && v > 0;
  player->isTouchDown = !still && !horizontal && v <= 0;
}

void HudControls::EnemyCountText() {
  const LevelController* lc = LevelController::instance;
  if (!lc) return;
  screens::WriteInt(ui_.enemy1CountText, lc->enemyTank1Count);
  screens::WriteInt(ui_.enemy2CountText, lc->enemyTank2Count);
  screens::WriteInt(ui_.enemy3CountText, lc->enemyTank3Count);
  screens::WriteInt(ui_.enemy4CountText, lc->enemyTank4Count);
}

void HudControls::ButtonShoot() {
  GameController* gc = GameController::instance;
  eg::GameObject* tank = gc ? gc->clonePlayer.Get() : nullptr;
  if (!tank || !Shoot::instance) return;
  // The tank's bodies are children of one object. The first active one fires, and the return keeps
  // a press to one call of Shooting; with no active body nothing is fired.
  for (int body : PlayerTankLayout::kBodies)
    if (eg::Transform* child = tank->transform().GetChild(body);
        child && child->gameObject().activeSelf()) {
      Shoot::instance->Shooting();
      return;
    }
}

void HudControls::ShowSensitivity() {
  screens::WriteInt(ui_.sensitivityText, GameData::GetSensitivity());
}

void HudControls::ButtonMinusSensitivity() {
  screens::ClickFeedback();
  // With the matching test in ButtonPlusSensitivity this keeps the shown value between 1 and 5.
  if (GameData::GetSensitivity() < 2) return;
  GameData::MinusSensitivity(1);
  // A lower sensitivity means a wider dead zone, so the stick must be pushed further. Both values
  // must move in step: from 5 down to 1 the dead zone grows by 4 x 0.035 = 0.14.
  GameData::PlusSensitivityReal(kSensitivityStep);
  ShowSensitivity();
}

void HudControls::ButtonPlusSensitivity() {
  screens::ClickFeedback();
  if (GameData::GetSensitivity() > 4) return;
  GameData::PlusSensitivity(1);
  GameData::MinusSensitivityReal(kSensitivityStep);
  ShowSensitivity();
}

void HudControls::FitCurtains() {
  // Two widths cover the field: one for screens narrower than 2:1, one for the wider ones.
  const eg::Screen& screen = ui_.scene().screen;
  // Integer division on purpose of the 2:1 test: 1920 x 1080 gives 1 and the 800 width, 2400 x
  // 1080 gives 2 and 760. A height of 0 counts as 1.
  const int r = screen.height > 0 ? screen.width / screen.height : 1;
  const float curtainWidth = r < 2 ? 800.0f : 760.0f;
  for (const eg::Ref<eg::GameObject>& curtain : {ui_.upCurtain, ui_.downCurtain})
    if (eg::RectTransform* rect = RectOf(curtain))
      rect->SetSizeWithCurrentAnchors(eg::RectTransform::Axis::Horizontal, curtainWidth);
}

void HudControls::Connect(bool left) {
  // The panels land in their fitted areas, whatever the screen's shape.
  screens::MoveLocalX((left ? ui_.leftControll : ui_.rightControll).Get(), 0, kSlideSeconds);
  FitCurtains();
  ui_.Run(waitForInitSmokeEffect());
}

void HudControls::PlaceControlls() {
  // The end state of both slides without the motion or the smoke, for LevelSelect::ArriveAtOnce.
  screens::PlaceLocalX(ui_.leftControll.Get(), 0);
  screens::PlaceLocalX(ui_.rightControll.Get(), 0);
  FitCurtains();
}

void HudControls::ConnectLeftControll() {
  Connect(true);
}

void HudControls::ConnectRightControll() {
  Connect(false);
}

void HudControls::DisconnectControlls() {
  screens::MoveLocalX(ui_.leftControll.Get(), -kPanelOut, 0.5f);
  screens::MoveLocalX(ui_.rightControll.Get(), kPanelOut, 0.5f);
}

eg::Routine HudControls::waitForInitSmokeEffect() {
  co_await eg::Wait(0.8f);
  for (const eg::Ref<eg::GameObject>& smoke : ui_.smokeEffectsImpact)
    screens::SetActive(smoke, true);
}

eg::Routine HudControls::waitForSmokeSound() {
  // Counted from the start button, not from the slide: the panels set off at 0.8 s, so the sound
  // begins 0.5 s into their way.
  co_await eg::Wait(1.3f);
  AudioController::Play("smoke");
}
