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
  const Front front = FindFront();
  if (eg::UiEventSystem* events = ui_.scene().GetSystem<eg::UiEventSystem>())
    events->focus().SetSteering(front == Front::Battle);
  const eg::Input& input = ui_.scene().input;
  if (front == Front::Battle && (input.GetKeyDown(eg::Key::Space) || input.GetKeyDown(eg::Key::J) ||
                                 input.GetButtonDown(eg::GamepadButton::A)))
    Tap(ui_.btnShoot.Get());
  if (input.GetKeyDown(eg::Key::Escape)) Tap(BackButton(front));
}

ScreenKeys::Front ScreenKeys::FindFront() const {
  eg::UIElementManager& elements = eg::UIElementManager::Of(ui_.scene());
  if (elements.IsVisible("Pause"))
    return ui_.btnResume && ui_.btnResume->gameObject().activeSelf() ? Front::Pause
                                                                     : Front::Settings;
  if (elements.IsVisible("TutorialUI")) return Front::Tutorial;
  if (elements.IsVisible("Total")) return Front::Tally;
  if (elements.IsVisible("Start")) return Front::Title;
  return Front::Battle;
}

bool ScreenKeys::Tap(eg::Button* button) {
  eg::UiEventSystem* events = ui_.scene().GetSystem<eg::UiEventSystem>();
  if (!events || !button || !button->gameObject().activeInHierarchy()) return false;
  eg::RectTransform* rect = button->gameObject().GetComponent<eg::RectTransform>();
  if (!rect) return false;
  const eg::Vector2 centre = rect->CanvasRect().center();
  // A button parked off-screen (the title's buttons before they come in) is not there to press.
  const eg::Vector2 half = eg::Canvas::SizeFor(ui_.scene().screen) * 0.5f;
  if (std::fabs(centre.x) > half.x || std::fabs(centre.y) > half.y) return false;
  events->ClickAt(centre);
  return true;
}

eg::Button* ScreenKeys::BackButton(Front front) const {
  switch (front) {
    case Front::Pause:
      return ui_.btnResume.Get();
    case Front::Settings:
      return ui_.btnBack.Get();
    case Front::Tutorial:
      return ui_.btnExitTutorial.Get();
    case Front::Title:
      return ui_.btnBackToMenu.Get();  // off-screen, so out of reach, on the title itself
    case Front::Tally:
      return nullptr;
    case Front::Battle:
      return ui_.btnPause.Get();
  }
  return nullptr;
}
