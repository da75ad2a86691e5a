/*
 * Builds the whole panel in one pass and hands its widgets to the screen controller. The element
 * and its dim layer come first, then the panel, then rows laid out by hand in panel coordinates
 * through two local helpers. Presses go straight to UIController methods, so no state is kept
 * here; the references stored in the controller are what later code works with.
 */
#include "content/PauseContent.h"

#include "content/UiBuilder.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "screens/UIController.h"

namespace content {

void BuildPausePanel(UiBuilder& ui, eg::GameObject& canvas, UIController& c) {
  eg::GameObject& element = ui.Element(canvas, "Pause", false);
  // The panel slides by itself; the element fades out while it slides away.
  auto& look = element.AddComponent<eg::UIElement>();
  look.show = eg::UIElement::Animation::None;
  look.hide = eg::UIElement::Animation::Fade;
  look.hideDuration = 0.5f;
  ui.Shade(element, "Dim", {0, 0, 0, 0.55f}, true);

  // At 440 units high and centred on y = 601, its lower edge lies 381 units above the canvas
  // centre.
  eg::GameObject& panel = ui.Rect(element, "PnSetting", {0.5f, 0.5f}, {0, 601}, {560, 440});
  panel.AddComponent<eg::Image>("ui_panel");
  c.pnSetting = panel;
  ui.Label(panel, "Title", "SETTINGS", {0, 165}, 40, kGold);

  // A switch is two buttons in one place; the one shown performs its action.
  auto row = [&](const char* label, float y) { ui.Label(panel, label, label, {-130, y}, 30); };
  auto button = [&](const char* name, const char* icon, float x, float y,
                    void (UIController::*handler)()) {
    eg::Button& b = ui.Press(panel, name, "ui_button_square", icon, {x, y}, {80, 80});
    b.AddListener(Handler(handler));
    return eg::Ref<eg::Button>(b);
  };
  row("SOUND", 85);
  c.btnVolumeOff =
      button("BtnVolumeOff", "icon_sound_off", 150, 85, &UIController::ButtonTurnOffVolume);
  c.btnVolumeOn =
      button("BtnVolumeOn", "icon_sound_on", 150, 85, &UIController::ButtonTurnOnVolume);
  row("VIBRATION", 0);
  c.btnVibrateOff =
      button("BtnVibrateOff", "icon_vibration_off", 150, 0, &UIController::ButtonTurnOffVibrate);
  c.btnVibrateOn =
      button("BtnVibrateOn", "icon_vibration_on", 150, 0, &UIController::ButtonTurnOnVibrate);
  // Each pair shares one spot, (150, 85) or (150, 0), so one of the two must be hidden or they
  // would cover each other. Both references have to be assigned before this point.
  c.btnVolumeOn->gameObject().SetActive(false);
  c.btnVibrateOn->gameObject().SetActive(false);
  row("CONTROL", -85);
  button("BtnMinusSensitivity", "icon_minus", 30, -85, &UIController::ButtonMinusSensitivity);
  c.sensitivityText = ui.Label(panel, "SensitivityText", "1", {120, -85}, 36);
  button("BtnPlusSensitivity", "icon_plus", 210, -85, &UIController::ButtonPlusSensitivity);

  // All three start active; nothing here picks between battle and title.
  c.btnBack = button("BtnBack", "icon_close", 0, -170, &UIController::ButtonExitSetting);
  c.btnHomeInPause = button("BtnHomeInPause", "icon_home", -90, -170, &UIController::ButtonHome);
  c.btnResume = button("BtnResume", "icon_play", 90, -170, &UIController::ButtonResume);
}

}  // namespace content
