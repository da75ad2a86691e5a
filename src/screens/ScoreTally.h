#pragma once
// The score tally: nine figures counted up one enemy kind after another, the headline of a
// won level or a lost game, and the stop of the counting when the player leaves the panel.
// Part of UIController, which documents each call.

#include "engine/Object.h"

namespace eg {
class Text;
}
class UIController;

class ScoreTally {
 public:
  explicit ScoreTally(UIController& ui) : ui_(ui) {}

  /// Starts nine countdowns on the controller's object, one per figure, each counting from 0
  /// to its counter as the counter stands now; a kind starts 0, 1.25, 2.25 or 3.25 s in, the
  /// total 1.5 s in after level 1, 2.5 s up to level 10 and 3.5 s after. They run in real
  /// frames (1/60 s each), so a pause does not hold them.
  void ShowScore();
  void ChangingTextNextLevel();
  void ChangingTextGameOver();
  /// Destroys every tally countdown still alive; the texts keep the values reached.
  void StopCounting();

  /// Seconds after the start at which kind `kind` (1 to 4) starts counting, and the total.
  [[nodiscard]] static float KindDelay(int kind);
  [[nodiscard]] static float TotalDelay();
  /// Counts `text` up from 0 to `to`, starting `delay` seconds from now, in real frames.
  void CountUp(const eg::Ref<eg::Text>& text, int to, float delay);

 private:
  UIController& ui_;
};
