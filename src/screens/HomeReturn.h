#pragma once
// The ways out of a battle and back through the menus: restart after a lost game, home to the
// level select (from the pause panel and from either tally), and back to the title. Part of
// UIController, which documents the handlers; its routines run on the controller.

#include "engine/Routine.h"

class UIController;

class HomeReturn {
 public:
  explicit HomeReturn(UIController& ui) : ui_(ui) {}

  /// The lost level again, with its music, through the restart curtain.
  void ButtonRestart();
  /// Tears the battlefield down and lands on the level select at the page last shown.
  void ButtonHome();
  /// Level select to title: the title's exit and the level select's entrance played back.
  void ButtonBackToMainMenu();

 private:
  /// The blocking layer off 1 s after home.
  eg::Routine waitForUnblockingLayerButtonHome();
  /// 0.4 s after the back button: the title buttons return and input is free.
  eg::Routine waitForBackToMainMenuAnm();

  UIController& ui_;
};
