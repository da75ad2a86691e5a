#pragma once
// The end of a won level: the field cleared, the tally with the score and the high score, the
// fireworks, the button on to the next level (or the end of the game after the last), and the
// reports to the SDK facade. Part of GameController, which documents CheckEndLevel; its
// routines belong to the controller.

#include "engine/Routine.h"

class GameController;

class LevelEnd {
 public:
  explicit LevelEnd(GameController& gc) : gc_(gc) {}

  void CheckEndLevel();

 private:
  /// Three bursts 0.5 s after the end; after the last level seven, over
  /// 2.6 s more.
  eg::Routine InitFireWork();
  /// The next-level button (the end-game button after the last level) fades in 3 s after the
  /// end of levels 1 to 10, 4.5 s after later ones.
  eg::Routine waitForEnableButtonInEndLevelLow();

  GameController& gc_;
};
