#pragma once
// The end of a won level: the field cleared, the tally with the score and the high score, the
// fireworks, the button on to the next level (or the end of the game after the last), and the
// reports to the SDK facade.

#include "engine/Routine.h"

class GameController;

class LevelEnd {
 public:
  explicit LevelEnd(GameController& gc) : gc_(gc) {}

  void CheckEndLevel();

 private:
  eg::Routine InitFireWork();
  eg::Routine waitForEnableButtonInEndLevelLow();

  GameController& gc_;
};
