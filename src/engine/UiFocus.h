#pragma once
// Keyboard and gamepad focus over the buttons of the screen in front. The arrows move the focus
// to the nearest button that way; Enter and the gamepad's A press it (Space, the fire key, never
// does: a player still firing as a menu comes up presses nothing). A button takes the focus only
// when a pointer at its centre would reach it and it would take the click, and the press is a tap
// at that centre through the pointer path: no key can do what a touch there could not.
//
// While the keys steer (the game says so: a battle in front, where the arrows steer and Space
// fires) the focus rests and is dropped. The first arrow, Enter or A on a screen without focus
// focuses its first button in reading order: the top row, its left-most; a game shows its
// screens' default buttons with Focus instead.
//
// Each button that takes the focus writes a trace record: "ui.focus" with the "widget".

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace eg {

class Button;
class Scene;
class UiEventSystem;

class UiFocus {
 public:
  UiFocus(Scene& scene, UiEventSystem& events) : scene_(scene), events_(events) {}

  /// Reads this frame's keys and moves or presses the focus; drops a focus that can no longer
  /// be reached. Run after the pointer's dispatch.
  void Step();
  /// The focused button, or nullptr; the renderer outlines it.
  [[nodiscard]] Button* focused() const;
  /// Lets go of the focus (a pointer press does).
  void Clear() { focused_ = {}; }
  /// Puts the focus on `button` when it can take it (see CanTake); returns whether it has it.
  bool Focus(Button* button);
  /// Active, interactable, and what a pointer at its centre would press.
  [[nodiscard]] bool CanTake(Button& button) const;
  /// The game used this frame's arrows itself (to turn a page): Step moves no focus with them.
  void SkipArrowsThisFrame() { skipArrows_ = true; }
  /// While the keys steer, no focus shows and no key moves or presses one.
  void SetSteering(bool steering) { steering_ = steering; }
  [[nodiscard]] bool steering() const { return steering_; }

  /// The buttons that may take the focus now, in draw order; empty while the keys steer.
  [[nodiscard]] std::vector<Button*> Candidates() const;

 private:
  struct Candidate {
    Button* button;
    Vector2 centre;  // canvas units
  };
  [[nodiscard]] std::vector<Candidate> Reachable() const;
  [[nodiscard]] bool Reaches(Button& button, Vector2 canvasPoint) const;
  void Move(const std::vector<Candidate>& candidates, Vector2 direction);
  void Take(Button* button);

  Scene& scene_;
  UiEventSystem& events_;
  Ref<Button> focused_;
  bool steering_ = false;
  bool skipArrows_ = false;
};

}  // namespace eg
