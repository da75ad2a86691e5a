#pragma once
// Every change of battlefield happens behind the curtain: the level start from the level
// select, the next level from the tally, the restart after a lost game. Also the airplane that
// flies over a new level and the clean-up of the field between rounds. Part of UIController,
// which documents each call; its routines run on the controller and nothing stops a started
// sequence. Times count from the click, in seconds of scaled time.

#include "engine/Routine.h"

class UIController;

class LevelTransitions {
 public:
  explicit LevelTransitions(UIController& ui) : ui_(ui) {}

  /// The level-start curtain: closed at 1 s, caption at 0.8 s, open from 1.5 s, gone at 2.5 s.
  eg::Routine waitForBeginScreenAnm();
  /// The airplane 2.8 s from now, flying from the lower right to the upper left in 5 s.
  eg::Routine InitPlane();

  /// The level number up by one, the next-level curtain, input free at 3.5 s and the tank at
  /// 3 s, in control at 4 s.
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
  /// The caption and number 0.8 s into the level start.
  eg::Routine waitForInitLevelTextBegin();
  /// The blocking layer off 3.5 s after the next-level click.
  eg::Routine waitForUnblockingLayerNextLevel();
  /// The next level built at 1.3 s, behind the closed curtain.
  eg::Routine waitForInitNewBackGround();
  /// The controls on and the curtain opening at 2 s.
  eg::Routine waitForDisableChangingScreen();
  /// The lost level rebuilt at 1.3 s, behind the closed curtain.
  eg::Routine waitForDestroyOldBackGroundRestart();
  /// Input on, the background placed and the curtain opening at 2 s.
  eg::Routine waitForDisableChangingScreenRestart();
  /// Curtain, caption and number put away 1 s after the curtain starts opening.
  eg::Routine waitForDisableBeginScreenAnm();
  /// Tweens both curtain halves shut or open over 1 s.
  void MoveCurtains(bool closed);
  /// Activates both curtains, the caption and the number, fades the two texts to 1 over 0.5 s
  /// and closes the curtains.
  void CloseCurtain();
  /// Fades the caption and the number out over 0.85 s and opens the curtains.
  void OpenCurtain();

  UIController& ui_;
};
