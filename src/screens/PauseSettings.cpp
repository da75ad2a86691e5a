/*
 * Slides one shared panel in and out for both the pause and the settings screen, stops and
 * restarts the game clock, and saves the volume and vibration switches. A pause takes hold only
 * after the panel's slide, so a resume can arrive while it is still pending. A serial number
 * settles that: hiding the panel raises it, and a waiting pause that finds a different number
 * gives up.
 */
#include "screens/PauseSettings.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

using screens::SetActive;

namespace {

// Local Y positions: the panel travels 601 - 21 = 580 units in either direction.
constexpr float kPanelShown = 21, kPanelHidden = 601, kSlideSeconds = 0.5f;

}  // namespace

void PauseSettings::SlidePanel(bool shown) {
  // Ends a slide still under way, so that two tweens never pull the panel in opposite directions.
  slide_.Kill();
  if (eg::GameObject* panel = ui_.pnSetting.Get())
    slide_ = eg::Tween::MoveLocalY(panel->transform(), shown ? kPanelShown : kPanelHidden,
                                   kSlideSeconds);
}

void PauseSettings::HidePanel() {
  ++pauseSerial_;
  pausing_ = false;
  SlidePanel(false);
}

void PauseSettings::ButtonPause() {
  AudioController::Play("click");
  ui_.scene().input.multiTouchEnabled = false;
  screens::VibrateFeedback();
  ui_.SwitchControllerButtons(false);
  eg::UIElementManager::Of(ui_.scene()).ShowUIElement("Pause", screens::kCategory);
  ui_.SetBlocking(true);
  SetActive(ui_.btnBack.Get(), false);
  SetActive(ui_.btnHomeInPause.Get(), true);
  SetActive(ui_.btnResume.Get(), true);
  SlidePanel(true);
  pausing_ = true;
  // The wait keeps the number it was started with. If this pause is number 1 and a resume raises
  // the serial to 2, the wait finds 1 against 2 and leaves the clock running.
  ui_.Run(waitForPause(++pauseSerial_));
}

eg::Routine PauseSettings::waitForPause(uint64_t pause) {
  // Lasts as long as the panel's slide.
  co_await eg::Wait(0.5f);
  // A resume or a return home in the meantime has already let the battle go on.
  if (pause != pauseSerial_) co_return;
  pausing_ = false;
  slide_.Kill(true);  // in place before the clock that moves it stops
  ui_.scene().time.timeScale = 0;
  ui_.SetBlocking(false);
}

void PauseSettings::ButtonResume() {
  AudioController::Play("click");
  ui_.scene().input.multiTouchEnabled = true;
  screens::VibrateFeedback();
  eg::UIElementManager::Of(ui_.scene()).HideUIElement("Pause");
  // The panel's slide runs on this clock and would stand still at 0.
  ui_.scene().time.timeScale = 1;
  ui_.SwitchControllerButtons(true);
  // Resumed before the pause took hold: its wait will not lift the blocking layer now.
  if (pausing_) ui_.SetBlocking(false);
  // Comes last because it clears pausing_, which the test above still needs.
  HidePanel();
}

void PauseSettings::ButtonSetting() {
  screens::ClickFeedback();
  eg::UIElementManager::Of(ui_.scene()).ShowUIElement("Pause", screens::kCategory);
  // The same panel serves here with the back button in place of home and resume. The clock is left
  // alone, so there is no pause to register.
  SetActive(ui_.btnHomeInPause.Get(), false);
  SetActive(ui_.btnResume.Get(), false);
  SetActive(ui_.btnBack.Get(), true);
  SlidePanel(true);
}

void PauseSettings::ButtonExitSetting() {
  screens::ClickFeedback();
  eg::UIElementManager::Of(ui_.scene()).HideUIElement("Pause");
  SlidePanel(false);
}

void PauseSettings::ButtonTurnOnVolume() {
  screens::ClickFeedback();
  GameData::SaveVolumeOn();
  if (AudioController::instance) AudioController::instance->VolumeOn();
  // The buttons show the action still open: with the volume on, only the one that turns it off is
  // visible.
  SetActive(ui_.btnVolumeOn.Get(), false);
  SetActive(ui_.btnVolumeOff.Get(), true);
}

void PauseSettings::ButtonTurnOffVolume() {
  screens::VibrateFeedback();
  GameData::SaveVolumeOff();
  if (AudioController::instance) AudioController::instance->VolumeOff();
  SetActive(ui_.btnVolumeOff.Get(), false);
  SetActive(ui_.btnVolumeOn.Get(), true);
}

void PauseSettings::ButtonTurnOnVibrate() {
  AudioController::Play("click");
  GameData::SaveVibrateOn();
  if (GameController::instance) GameController::instance->isVibrateOn = true;
  SetActive(ui_.btnVibrateOn.Get(), false);
  SetActive(ui_.btnVibrateOff.Get(), true);
  // Asked for once the flag is on; turning vibration off asks for none.
  screens::VibrateFeedback();
}

void PauseSettings::ButtonTurnOffVibrate() {
  AudioController::Play("click");
  GameData::SaveVibrateOff();
  if (GameController::instance) GameController::instance->isVibrateOn = false;
  SetActive(ui_.btnVibrateOff.Get(), false);
  SetActive(ui_.btnVibrateOn.Get(), true);
}
