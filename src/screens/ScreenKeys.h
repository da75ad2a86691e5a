#pragma once
// Keys that stand for buttons. In battle the arrows steer (the focus rests), the fire keys press
// the fire button and Escape (and the gamepad's Start, which the input layer folds into it)
// presses pause; on the menus Escape presses the screen's way back: resume while paused, close
// the settings or the tutorial, back to the title from the level select. Each press is a tap at
// the button's centre through the pointer path, so the blocking layer, the interactable flags
// and the control-buttons switch gate keys as they gate touches.

namespace eg {
class Button;
}
class UIController;

class ScreenKeys {
 public:
  /// The screen in front, the one the keys speak to.
  enum class Front { Battle, Title, Pause, Settings, Tutorial, Tally };

  explicit ScreenKeys(UIController& ui) : ui_(ui) {}

  /// Reads this frame's keys; a key acts on the frame it goes down.
  void Update();
  /// A tap at the centre of `button` when it is on screen in an active branch. Returns whether
  /// the tap was made (whether it reached the button is up to the gates).
  bool Tap(eg::Button* button);
  [[nodiscard]] Front FindFront() const;

 private:
  /// The button Escape presses on `front`, or nullptr.
  [[nodiscard]] eg::Button* BackButton(Front front) const;

  UIController& ui_;
};
