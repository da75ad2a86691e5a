/*
 * Turns key presses into clicks on the buttons of the screen in front. Fire keys go straight to
 * Tap, while Escape goes through Back, which asks the element manager what is visible. Tap refuses
 * a button that is inactive or off-screen and hands the rest to the event system.
 */
#include "screens/ScreenKeys.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UIElementManager.h"
#include "engine/UiEventSystem.h"
#include "screens/UIController.h"

void ScreenKeys::Update() {
  const eg::Input& input = ui_.scene().input;
  if (input.GetKeyDown(eg::Key::Space) || input.GetKeyDown(eg::Key::J) ||
      input.GetButtonDown(eg::GamepadButton::A))
    Tap(ui_.btnShoot.Get());
  if (input.GetKeyDown(eg::Key::Escape)) Back();
}

bool ScreenKeys::Tap(eg::Button* button) {
  eg::UiEventSystem* events = ui_.scene().GetSystem<eg::UiEventSystem>();
  if (!events || !button || !button->gameObject().activeInHierarchy()) return false;
  eg::RectTransform* rect = button->gameObject().GetComponent<eg::RectTransform>();
  if (!rect) return false;
  const eg::Vector2 centre = rect->CanvasRect().center();
  // A button parked off-screen (the title's buttons before they come in) is not there to press.
  const eg::Vector2 half = eg::Canvas::SizeFor(ui_.scene().screen) * 0.5f;
  // Canvas positions are measured from the middle: on a canvas 1280 wide, half.x is 640 and a
  // centre at x -850 is refused.
  if (std::fabs(centre.x) > half.x || std::fabs(centre.y) > half.y) return false;
  events->ClickAt(centre);
  return true;
}

void ScreenKeys::Back() {
  eg::UIElementManager& elements = eg::UIElementManager::Of(ui_.scene());
  // The screen in front first.
  if (elements.IsVisible("Pause")) {
    // Pause and settings share this panel, so a refused resume button means the close button is
    // the one to try.
    if (!Tap(ui_.btnResume.Get())) Tap(ui_.btnBack.Get());
    return;
  }
  if (elements.IsVisible("TutorialUI")) {
    Tap(ui_.btnExitTutorial.Get());
    return;
  }
  if (elements.IsVisible("Start")) {
    Tap(ui_.btnBackToMenu.Get());
    return;
  }
  Tap(ui_.btnPause.Get());
}
