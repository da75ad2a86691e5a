#pragma once
// The end of a lost game: the field wound down at once, the game-over banner, then the end
// screen with the tally, the home and restart buttons and the reports to the SDK facade.
// Part of GameController, which documents each call; its routine belongs to the controller.

#include "engine/Routine.h"

class GameController;

class GameOver {
 public:
  explicit GameOver(GameController& gc) : gc_(gc) {}

  void CheckGameOver();
  void Total();

 private:
  /// The banner comes in over 1 s, leaves at 2 s and is gone at 3 s, when Total runs.
  eg::Routine GameOverEffect();

  GameController& gc_;
};
