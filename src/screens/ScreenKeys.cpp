/*
 * Turns key presses into taps on the buttons of whichever screen is in front, and keeps the menu
 * focus on a sensible button. Each Update finds the front screen, handles fire, Escape and the
 * page arrows in that order, then settles the focus. front_ holds the screen seen at the start of
 * the frame, and seekDefault_ stays set until that screen's default button has taken the focus.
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

namespace {

/// The button on `go` when `go` is shown, else nullptr.
eg::Button* ShownButton(eg::GameObject* go) {
  return go && go->activeInHierarchy() ? go->GetComponent<eg::Button>() : nullptr;
}
eg::Button* ShownButton(eg::Button* button) {
  return button ? ShownButton(&button->gameObject()) : nullptr;
}

}  // namespace

void ScreenKeys::Update() {
  const Front front = FindFront();
  if (front != front_) seekDefault_ = true;
  front_ = front;
  eg::UiFocus& focus = eg::UiEventSystem::Of(ui_.scene()).focus();
  focus.SetSteering(front == Front::Battle);
  const eg::Input& input = ui_.scene().input;
  if (front == Front::Battle && (input.GetKeyDown(eg::Key::Space) || input.GetKeyDown(eg::Key::J) ||
                                 input.GetButtonDown(eg::GamepadButton::A)))
    Tap(ui_.btnShoot.Get());
  if (input.GetKeyDown(eg::Key::Escape)) {
    // The title asks only while it is in front of everything: no panel of a service over it.
    if (front == Front::Title && ui_.btnStart && focus.CanTake(*ui_.btnStart))
      ui_.AskQuit();
    else
      Tap(BackButton(front));
  }
  // Without the skip, the arrow press that turned a page would also move the focus on the new
  // page.
  if (TurnPage(front, focus)) focus.SkipArrowsThisFrame();
  // The front is looked up again because a tap above may have opened or closed a screen;
  // ShowDefault compares it with front_.
  ShowDefault(FindFront(), focus);
}

// The order of the tests is the stacking order, since a covered screen can still be visible: with
// the settings open over the title, both Pause and Start are visible and Pause must win. Pause and
// settings share one panel, told apart by the resume button's own active flag. With none of them
// visible, the battle is in front.
ScreenKeys::Front ScreenKeys::FindFront() const {
  eg::UIElementManager& elements = eg::UIElementManager::Of(ui_.scene());
  if (elements.IsVisible("QuitUI")) return Front::Quit;
  if (elements.IsVisible("Pause"))
    return ui_.btnResume && ui_.btnResume->gameObject().activeSelf() ? Front::Pause
                                                                     : Front::Settings;
  if (elements.IsVisible("TutorialUI")) return Front::Tutorial;
  if (elements.IsVisible("Total")) return Front::Tally;
  if (elements.IsVisible("Start")) return ui_.title.left() ? Front::LevelSelect : Front::Title;
  return Front::Battle;
}

void ScreenKeys::ShowDefault(Front front, eg::UiFocus& focus) {
  if (front != front_) {  // a key just changed the screen: its default next frame
    seekDefault_ = true;
    return;
  }
  if (!seekDefault_ && focus.focused()) return;
  // When the button cannot take the focus yet, the flag stays set and the next frame tries again.
  if (focus.Focus(DefaultButton(front))) seekDefault_ = false;
}

eg::Button* ScreenKeys::DefaultButton(Front front) const {
  switch (front) {
    case Front::Title:
      return ui_.btnStart.Get();
    case Front::LevelSelect:
      return ui_.levelSelect.DefaultButton();
    case Front::Pause:
      return ui_.btnResume.Get();
    case Front::Settings:
      return ui_.btnBack.Get();
    case Front::Tutorial:
      if (eg::Button* next = ShownButton(ui_.btnNextTutorial.Get())) return next;
      return ui_.btnExitTutorial.Get();
    case Front::Tally:
      // The first shown button wins, so next level goes before end game, and end game before
      // restart.
      for (eg::Button* button :
           {ShownButton(ui_.btnNextLevel.Get()), ShownButton(ui_.btnEndGame.Get()),
            ShownButton(ui_.btnRestart.Get())})
        if (button) return button;
      return nullptr;
    case Front::Quit:
      return ui_.btnQuitYes.Get();
    case Front::Battle:
      return nullptr;
  }
  return nullptr;
}

eg::Button* ScreenKeys::BackButton(Front front) const {
  switch (front) {
    case Front::Pause:
      return ui_.btnResume.Get();
    case Front::Settings:
      return ui_.btnBack.Get();
    case Front::Tutorial:
      return ui_.btnExitTutorial.Get();
    case Front::LevelSelect:
      return ui_.btnBackToMenu.Get();
    case Front::Tally:
      // Home comes first here, though DefaultButton never offers it: Escape leaves while Enter
      // goes on.
      if (eg::Button* home = ShownButton(ui_.btnHome.Get())) return home;
      return ShownButton(ui_.btnEndGame.Get());
    case Front::Battle:
      return ui_.btnPause.Get();
    case Front::Quit:
      return ui_.btnQuitNo.Get();
    // Update handles Escape on the title itself; when the title is covered, this nullptr makes Tap
    // do nothing.
    case Front::Title:
      return nullptr;
  }
  return nullptr;
}

bool ScreenKeys::TurnPage(Front front, eg::UiFocus& focus) {
  const eg::Input& input = ui_.scene().input;
  // Right wins when both arrows go down in the same frame.
  const int step = input.GetKeyDown(eg::Key::RightArrow)  ? 1
                   : input.GetKeyDown(eg::Key::LeftArrow) ? -1
                                                          : 0;
  if (step == 0) return false;
  // On the first or last page a hidden page button gives nullptr, Tap returns false and the arrow
  // is left to the focus.
  if (front == Front::Tutorial)
    return Tap(ShownButton((step > 0 ? ui_.btnNextTutorial : ui_.btnPreviousTutorial).Get()));
  if (front == Front::LevelSelect && focus.focused())
    return ui_.levelSelect.TurnPageAtRowEdge(*focus.focused(), step);
  return false;
}

bool ScreenKeys::Tap(eg::Button* button) {
  eg::UiEventSystem* events = ui_.scene().GetSystem<eg::UiEventSystem>();
  if (!events || !button || !button->gameObject().activeInHierarchy()) return false;
  eg::RectTransform* rect = button->gameObject().GetComponent<eg::RectTransform>();
  if (!rect) return false;
  const eg::Vector2 centre = rect->CanvasRect().center();
  // A button parked off-screen (the title's buttons before they come in) is not there to press.
  const eg::Vector2 half = eg::Canvas::SizeFor(ui_.scene().screen) * 0.5f;
  // Canvas positions are measured from the middle: on a canvas 800 wide half.x is 400, so a centre
  // at x 400 still passes and one at 401 is refused.
  if (std::fabs(centre.x) > half.x || std::fabs(centre.y) > half.y) return false;
  // The click goes to a position, not to the button, so whatever lies on top there receives it;
  // true means only that the click was sent.
  events->ClickAt(centre);
  return true;
}
