/*
 * Runs the timed sequences that hide a change of battlefield behind two curtain halves and a level
 * caption. The routines of a sequence run side by side on the controller and do not signal each
 * other; only their waits keep the curtain shut around the build. Next level and restart take the
 * same path: CloseCurtain, a build at 1.3 s, OpenCurtain at 2 s, curtain objects put away at 3 s.
 * The clean-up calls at the end destroy leftovers by tag.
 */
#include "screens/LevelTransitions.h"

#include "battlefield/LevelController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

using screens::SetActive;
using screens::WriteInt;

namespace {

// Curtain halves, local Y.
constexpr float kUpClosed = 200, kDownClosed = -200, kUpOpen = 650, kDownOpen = -650;
// The waits below depend on this value: builds run at 1.3 s, 0.3 s after the halves meet, and
// waitForDisableBeginScreenAnm waits the same 1 s. A slower slide needs longer waits.
constexpr float kCurtainSeconds = 1;

}  // namespace

// ---- Curtains -------------------------------------------------------------------------------

void LevelTransitions::MoveCurtains(bool closed) {
  screens::MoveLocalY(ui_.upCurtain.Get(), closed ? kUpClosed : kUpOpen, kCurtainSeconds);
  screens::MoveLocalY(ui_.downCurtain.Get(), closed ? kDownClosed : kDownOpen, kCurtainSeconds);
}

void LevelTransitions::CloseCurtain() {
  SetActive(ui_.upCurtain, true);
  SetActive(ui_.downCurtain, true);
  // OpenCurtain leaves both texts faded to 0, so activating them is not enough; the fade to 1
  // brings them back.
  for (eg::Text* text : {ui_.levelTextInChangingScreen.Get(), ui_.levelInChangingScreen.Get()}) {
    if (!text) continue;
    text->gameObject().SetActive(true);
    eg::Tween::Fade(*text, 1, 0.5f);
  }
  MoveCurtains(true);
}

void LevelTransitions::OpenCurtain() {
  for (eg::Text* text : {ui_.levelTextInChangingScreen.Get(), ui_.levelInChangingScreen.Get()})
    if (text) eg::Tween::Fade(*text, 0, 0.85f);
  MoveCurtains(false);
}

// Started right after OpenCurtain: the 1 s covers both the slide and the 0.85 s text fade. A
// shorter wait would make the halves vanish on their way out.
eg::Routine LevelTransitions::waitForDisableBeginScreenAnm() {
  co_await eg::Wait(1);
  SetActive(ui_.upCurtain, false);
  SetActive(ui_.downCurtain, false);
  SetActive(ui_.levelTextInChangingScreen.Get(), false);
  SetActive(ui_.levelInChangingScreen.Get(), false);
}

// ---- Level start ----------------------------------------------------------------------------

eg::Routine LevelTransitions::waitForBeginScreenAnm() {
  SetActive(ui_.upCurtain, true);
  SetActive(ui_.downCurtain, true);
  // CloseCurtain is not used here because it shows the caption at once; this routine brings it in
  // at 0.8 s, with the halves nearly shut.
  ui_.Run(waitForInitLevelTextBegin());
  MoveCurtains(true);
  co_await eg::Wait(1.5f);
  OpenCurtain();
  ui_.Run(waitForDisableBeginScreenAnm());
}

eg::Routine LevelTransitions::waitForInitLevelTextBegin() {
  co_await eg::Wait(0.8f);
  SetActive(ui_.levelTextInChangingScreen.Get(), true);
  SetActive(ui_.levelInChangingScreen.Get(), true);
}

eg::Routine LevelTransitions::InitPlane() {
  co_await eg::Wait(2.8f);
  // The sound plays even when Instantiate gives no plane. The flight covers 15.4 units left and
  // 15.4 up, a straight diagonal.
  AudioController::Play("airplane");
  if (eg::GameObject* plane = ui_.scene().Instantiate(ui_.clonePlaneEff, {6.7f, -6.7f, 0},
                                                      eg::Rotation::Euler(0, 0, 45)))
    eg::Tween::Move(plane->transform(), {-8.7f, 8.7f, 0}, 5.0f);
}

// ---- Next level -----------------------------------------------------------------------------

void LevelTransitions::ButtonNextLevel() {
  AudioController::Stop("victory");
  AudioController::Play("menuMusic2");
  AudioController::Play("ready");
  // The tally's countdowns ignore the time scale and would go on writing figures while the panel
  // leaves.
  ui_.tally.StopCounting();
  ui_.Run(InitPlane());
  ui_.SetBlocking(true);
  ui_.Run(waitForUnblockingLayerNextLevel());
  eg::UIElementManager::Of(ui_.scene()).HideUIElement("Total");
  LevelController* lc = LevelController::instance;
  // Must come before ChangingScreenAnm, which writes the number on the curtain: on leaving level 4
  // it already reads 5.
  if (lc) lc->level += 1;
  ChangingScreenAnm();
  // Falls 1 s after the curtain starts to open at 2 s, so the turn to the next level comes with
  // the field in view.
  ui_.Invoke("CallFunctionNextLevel", 3.0f);
  if (lc) lc->allEnemyTanksInBattle = 1;
}

eg::Routine LevelTransitions::waitForUnblockingLayerNextLevel() {
  co_await eg::Wait(3.5f);
  ui_.SetBlocking(false);
}

void LevelTransitions::ChangingScreenAnm() {
  ui_.Run(waitForInitNewBackGround());
  CloseCurtain();
  if (LevelController::instance)
    WriteInt(ui_.levelInChangingScreen, LevelController::instance->level);
  if (eg::Button* next = ui_.btnNextLevel.Get()) {
    next->gameObject().SetActive(false);
    screens::FadeImage(&next->gameObject(), 0, 0.1f);
  }
  ui_.Run(waitForDisableChangingScreen());
}

eg::Routine LevelTransitions::waitForInitNewBackGround() {
  co_await eg::Wait(1.3f);
  ui_.scene().input.multiTouchEnabled = true;
  ui_.build.Run(LevelBuild::kNextLevel, "the next level");
}

eg::Routine LevelTransitions::waitForDisableChangingScreen() {
  co_await eg::Wait(2.0f);
  ui_.SwitchControllerButtons(true);
  OpenCurtain();
  ui_.Run(waitForDisableBeginScreenAnm());
}

void LevelTransitions::CallFunctionNextLevel() {
  if (LevelController::instance) LevelController::instance->TurnToNextLevel();
}

// ---- Restart --------------------------------------------------------------------------------

void LevelTransitions::ChangingScreenAnmRestart() {
  ui_.Run(waitForDestroyOldBackGroundRestart());
  CloseCurtain();
  // The level is not raised on this path, so the curtain shows the number being replayed.
  if (LevelController::instance)
    WriteInt(ui_.levelInChangingScreen, LevelController::instance->level);
  ui_.Run(waitForDisableChangingScreenRestart());
}

eg::Routine LevelTransitions::waitForDestroyOldBackGroundRestart() {
  co_await eg::Wait(1.3f);
  ui_.build.Run(LevelBuild::kRestart, "the restart");
}

eg::Routine LevelTransitions::waitForDisableChangingScreenRestart() {
  co_await eg::Wait(2);
  ui_.scene().input.multiTouchEnabled = true;
  ui_.SwitchControllerButtons(true);
  // Runs after the build at 1.3 s and before OpenCurtain, while the field is still covered.
  if (GameController::instance) GameController::instance->InitBackGround();
  OpenCurtain();
  ui_.Run(waitForDisableBeginScreenAnm());
}

// ---- Clean-up -------------------------------------------------------------------------------

void LevelTransitions::CheckEnemiesLeft() {
  screens::DestroyTagged(ui_.scene(), {"Enemy"});
  eg::Log("1stDesEnemies");
}

void LevelTransitions::CheckBulletsLeft() {
  screens::DestroyTagged(ui_.scene(), {"Bullet", "Bullet2", "Bullet3", "EnemyBullet"});
}

void LevelTransitions::CheckItemsLeft() {
  eg::Scene& scene = ui_.scene();
  eg::GameObject* freezeOverlay = scene.Find("Freeze_Effect(Clone)");
  CheckBulletsLeft();
  screens::DestroyTagged(scene, {"Enemy", "Item", "GameplayEffect"});
  scene.Destroy(freezeOverlay);
  if (GameController* gc = GameController::instance) {
    gc->cantMove = false;
    gc->DestroyPlayerTanks();
  }
  // A player start still pending would otherwise put a tank on the field just cleared.
  ui_.CancelInvoke("CallFunctionInitPlayer");
  eg::UIElementManager::Of(scene).HideUIElement("WarningUI");
}

// Narrower than CheckItemsLeft: tanks, bullets and a pending player start are left alone.
void LevelTransitions::CheckItemsLeft2() {
  screens::DestroyTagged(ui_.scene(), {"Item"});
}

void LevelTransitions::CallFunctionInitPlayer() {
  if (GameController::instance) GameController::instance->InitPlayer();
}
