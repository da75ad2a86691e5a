#pragma once
// The score tally: nine figures counted up one enemy kind after another, the headline of a
// won level or a lost game, and the stop of the counting when the player leaves the panel.

class UIController;

class ScoreTally {
 public:
  explicit ScoreTally(UIController& ui) : ui_(ui) {}

  void ShowScore();
  void ChangingTextNextLevel();
  void ChangingTextGameOver();
  /// Destroys every tally countdown still alive; the texts keep the values reached.
  void StopCounting();

 private:
  UIController& ui_;
};
