#pragma once
// Every change of battlefield happens behind the curtain: the level start from the level
// select, the next level from the tally, the restart after a lost game. Also the airplane that
// flies over a new level and the clean-up of the field between rounds.

#include "engine/Routine.h"

class UIController;

class LevelTransitions {
 public:
  explicit LevelTransitions(UIController& ui) : ui_(ui) {}

  /// The level-start curtain: closed at 1 s, caption at 0.8 s, open from 1.5 s, gone at 2.5 s.
  eg::Routine waitForBeginScreenAnm();
  /// The airplane 2.8 s from now.
  eg::Routine InitPlane();

  void ButtonNextLevel();
  void ChangingScreenAnm();
  void ChangingScreenAnmRestart();
  void CallFunctionNextLevel();
  void CallFunctionInitPlayer();

  void CheckEnemiesLeft();
  void CheckItemsLeft();
  void CheckItemsLeft2();
  void CheckBulletsLeft();

 private:
  eg::Routine waitForInitLevelTextBegin();
  eg::Routine waitForUnblockingLayerNextLevel();
  eg::Routine waitForInitNewBackGround();
  eg::Routine waitForDisableChangingScreen();
  eg::Routine waitForDestroyOldBackGroundRestart();
  eg::Routine waitForDisableChangingScreenRestart();
  eg::Routine waitForDisableBeginScreenAnm();
  /// Tweens both curtain halves shut or open.
  void MoveCurtains(bool closed);
  /// Activates both curtains, the caption and the number, fades the two texts to 1 and closes
  /// the curtains.
  void CloseCurtain();
  /// Fades the caption and the number out and opens the curtains.
  void OpenCurtain();

  UIController& ui_;
};
