#pragma once
// The end of a lost game: the field wound down at once, the game-over banner, then the end
// screen with the tally, the home and restart buttons and the reports to the SDK facade.

#include "engine/Routine.h"

class GameController;

class GameOver {
 public:
  explicit GameOver(GameController& gc) : gc_(gc) {}

  void CheckGameOver();
  void Total();

 private:
  eg::Routine GameOverEffect();

  GameController& gc_;
};
