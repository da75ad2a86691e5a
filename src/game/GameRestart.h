#pragma once
// The lost level played again from its start: three lives, a score of 0, the background
// rotation and the tally counters back at the start, then the restart curtain rebuilds it.
// The level number stays. Part of GameController.

class GameController;

class GameRestart {
 public:
  explicit GameRestart(GameController& gc) : gc_(gc) {}

  void RestartGame();

 private:
  GameController& gc_;
};
