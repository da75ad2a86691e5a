/*
 * Sets up the shared screen controller, applies the stored settings at start-up and passes each
 * frame on to the keys and the HUD. Other code reaches it through instance, which Awake sets and
 * OnDestroy clears.
 */
#include "screens/UIController.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameData.h"
#include "screens/ScreenWidgets.h"

// The screen parts receive the controller while it is still being constructed. They are declared
// after the widgets and the shared state, so those already exist by then.
UIController::UIController()
    : title(*this),
      levelSelect(*this),
      hud(*this),
      transitions(*this),
      build(*this),
      tally(*this),
      pause(*this),
      tutorial(*this),
      home(*this),
      keys(*this) {}

void UIController::Awake() {
  instance = this;
  // Delayed calls find these methods by name, so each string must match the one the caller uses.
  RegisterMethod("CallFunctionInitPlayer", [this] { CallFunctionInitPlayer(); });
  RegisterMethod("CallFunctionNextLevel", [this] { CallFunctionNextLevel(); });
  RegisterMethod("InitLevelsPanel", [this] { InitLevelsPanel(); });
  RegisterMethod("waitForCheckUnlockPanelevel", [this] { waitForCheckUnlockPanelevel(); });
  RegisterMethod("DestroyOldLevelsPanel", [this] { DestroyOldLevelsPanel(); });
}

void UIController::Start() {
  scene().input.multiTouchEnabled = false;
  // The stored choices are applied by the switches themselves, so their buttons show the
  // right way round.
  switch (GameData::GetVolume()) {
    // For both settings a stored 0 means on and 1 means off; any other value leaves the switches
    // as the scene has them.
    case 0:
      ButtonTurnOnVolume();
      break;
    case 1:
      ButtonTurnOffVolume();
      break;
    default:
      break;
  }
  switch (GameData::GetVibrate()) {
    case 0:
      ButtonTurnOnVibrate();
      break;
    case 1:
      ButtonTurnOffVibrate();
      break;
    default:
      break;
  }
  hud.FitSidePanels();
  Run(title.waitForButtonsInStartAnm());
  screens::WriteInt(sensitivityText, GameData::GetSensitivity());
}

void UIController::OnDestroy() {
  // If another controller has taken over instance, destroying this one must not clear it.
  if (instance == this) instance = nullptr;
}

void UIController::Update() {
  keys.Update();
  hud.Update();
}

void UIController::PlayLevelDirectly(int level) {
  title.SkipToLevelSelect();
  levelSelect.ArriveAtOnce(level);
  // The level has to be set before PlayLevel, which starts the chosen one.
  SetLevelIndex(level);
  PlayLevel();
}

void UIController::SwitchControllerButtons(bool on) {
  eg::GameObject* buttons = scene().Find("UIE - ControlllerButtons");
  eg::CanvasGroup* group = buttons ? buttons->GetComponent<eg::CanvasGroup>() : nullptr;
  if (!group) {
    eg::Warn("UIController: no canvas group on \"UIE - ControlllerButtons\"");
    return;
  }
  group->interactable = on;
}

void UIController::SetBlocking(bool on) {
  screens::SetActive(blockingLayerImg, on);
}
