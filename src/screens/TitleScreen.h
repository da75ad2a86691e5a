#pragma once
// The title: the buttons' entrance after launch, their exit when start is pressed, and the two
// buttons that leave the game for a platform service.

#include "engine/Routine.h"

class UIController;

class TitleScreen {
 public:
  explicit TitleScreen(UIController& ui) : ui_(ui) {}

  /// 1.2 s after start-up: start comes in, then settings (1.8 s), tutorial (2.3 s), rating and
  /// leaderboard (2.7 s); the intro objects go at 3.25 s.
  eg::Routine waitForButtonsInStartAnm();
  void ButtonStartAnm();
  eg::Routine ButtonSettingAnm();
  eg::Routine ButtonTuTorialAnm();
  eg::Routine ButtonRateAndLeaderBoardAnm();
  /// 0.27 s after start is pressed the title moves out of the way of the level select.
  eg::Routine watiForAnmAfterClickStart();

  /// Ends the entrance and leaves the title where start would have left it, at once: for a
  /// level started from the command line.
  void SkipToLevelSelect();

  /// The store's rating page, through the SDK facade.
  void ButtonRate();
  /// The leaderboard, through the SDK facade.
  void ButtonLeaderBoard();

 private:
  void DestroyIntro();

  UIController& ui_;
  bool skipped_ = false;
};
