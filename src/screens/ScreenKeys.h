#pragma once
// Keys that stand for buttons. In battle the arrows steer (the focus rests), the fire keys press
// the fire button and Escape (and the gamepad's Start, which the input layer folds into it)
// presses pause. On a menu the focus shows from the start on the screen's default button, and
// comes back to it whenever the screen comes back in front, so the first Enter acts; Escape
// presses the screen's way back (resume while paused, close the settings or the tutorial, back
// to the title from the level select, home from a lost game's tally, and on the title it asks
// whether to quit, Enter and Escape answering); Left and Right turn the
// tutorial's pages, and the level select's at the edge of a row. Each press is a tap at the
// button's centre through the pointer path, so the blocking layer, the interactable flags and
// the control-buttons switch gate keys as they gate touches.

namespace eg {
class Button;
class UiFocus;
}  // namespace eg
class UIController;

class ScreenKeys {
 public:
  /// The screen in front, the one the keys speak to.
  enum class Front { Battle, Title, LevelSelect, Pause, Settings, Tutorial, Tally, Quit };

  explicit ScreenKeys(UIController& ui) : ui_(ui) {}

  /// Reads this frame's keys; a key acts on the frame it goes down.
  void Update();
  /// A tap at the centre of `button` when it is on screen in an active branch. Returns whether
  /// the tap was made (whether it reached the button is up to the gates).
  bool Tap(eg::Button* button);
  [[nodiscard]] Front FindFront() const;
  /// The button the focus starts on in front of `front`, or nullptr.
  [[nodiscard]] eg::Button* DefaultButton(Front front) const;

 private:
  /// The button Escape presses on `front`, or nullptr.
  [[nodiscard]] eg::Button* BackButton(Front front) const;
  /// Left and Right on the pages of the tutorial and the level select; returns whether they
  /// turned one.
  bool TurnPage(Front front, eg::UiFocus& focus);
  void ShowDefault(Front front, eg::UiFocus& focus);

  UIController& ui_;
  Front front_ = Front::Battle;
  /// The screen in front changed and its default has not taken the focus yet.
  bool seekDefault_ = true;
};
