#pragma once
// The title: the buttons' entrance after launch, their exit when start is pressed, and the two
// buttons that leave the game for a platform service. Part of UIController; its routines run on
// the controller. Times are seconds of scaled time from start-up.

#include <vector>

#include "engine/Routine.h"
#include "engine/Tween.h"

namespace eg {
class Button;
class GameObject;
}  // namespace eg
class UIController;

class TitleScreen {
 public:
  explicit TitleScreen(UIController& ui) : ui_(ui) {}

  /// 1.2 s after start-up: start comes in, then settings (1.8 s), tutorial (2.3 s), rating and
  /// leaderboard (2.7 s); the intro objects go at 3.25 s.
  eg::Routine waitForButtonsInStartAnm();
  /// Start moves to local Y -74 over 0.5 s and grows to full size over 0.8 s.
  void ButtonStartAnm();
  /// 0.6 s on, settings to -190; 1.1 s on, tutorial to -290.
  eg::Routine ButtonSettingAnm();
  eg::Routine ButtonTuTorialAnm();
  /// 1.5 s on, rating (with a store page only) and leaderboard fade in; 0.55 s later the intro
  /// objects go.
  eg::Routine ButtonRateAndLeaderBoardAnm();
  /// 0.27 s after start is pressed the title moves out of the way of the level select.
  eg::Routine watiForAnmAfterClickStart();

  /// Ends the entrance and leaves the title where start would have left it, at once: for a
  /// level started from the command line.
  void SkipToLevelSelect();
  /// Start was pressed: the level select is in front from now on, and the entrance, wherever
  /// it is, moves and fades in nothing more.
  void Leave();
  /// The title buttons back at their places and full size (from the level select).
  void BringButtonsBack();
  /// Back from the level select: the title is in front again.
  void ComeBack() { left_ = false; }
  /// The level select, not the title, is in front.
  [[nodiscard]] bool left() const { return left_; }

  /// The store's rating page, through the SDK facade.
  void ButtonRate();
  /// The leaderboard, through the SDK facade.
  void ButtonLeaderBoard();
  /// Shows the panel asking whether to quit.
  void AskQuit();
  /// Asks the app to end the game after this frame; every stored value is already committed.
  void ButtonQuit();
  /// Hides the quit panel.
  void ButtonStayInGame();

 private:
  /// Destroys "Black_Background" and "Explode_Anm" when they are still active.
  void DestroyIntro();
  /// Moves a title button to its place on Y and grows it to full size.
  void ComeIn(eg::Button* button, float y, float scaleSeconds);
  /// The corner buttons the title shows: the leaderboard, and the star when there is a store
  /// page for it to open.
  [[nodiscard]] std::vector<eg::GameObject*> CornerButtons() const;

  UIController& ui_;
  /// The entrance was skipped; its routines still waiting move nothing.
  bool skipped_ = false;
  bool left_ = false;
  /// The entrance's tweens, cut when start is pressed.
  std::vector<eg::Tween> entrance_;
};
