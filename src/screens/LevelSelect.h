#pragma once
// The level select: its entrance from the title, the unlocks read from the passed-levels
// record, pages of nine level buttons, and the start of the chosen level. Part of
// UIController, which documents the handlers; its routines run on the controller.

#include <vector>

#include "engine/Routine.h"

namespace eg {
class Button;
}
class LevelPassed;
class UIController;

class LevelSelect {
 public:
  /// Level buttons on one page.
  static constexpr int kPageSize = 9;

  explicit LevelSelect(UIController& ui) : ui_(ui) {}

  /// Title to level select; input is free again at 2.5 s.
  void ButtonStart();
  /// Stores a record of level 1 when none is stored, and runs the unlock step 0.05 s later.
  void CheckUnlockPanelLevel();
  /// Unlocks the button templates of every level in the stored record.
  void waitForCheckUnlockPanelevel();
  /// Builds the current page from the templates [begin, end), clamped to the list.
  void InitLevelsPanel();
  void InitNextLevelsPanel();
  void InitPreviousLevelsPanel();
  /// Previous page shown past the first page, next page while the list goes on.
  void CheckButtonInitLevel();
  /// Destroys the built level buttons.
  void DestroyOldLevelsPanel();
  /// Starts the chosen level behind the level-start curtain: built at 1 s, the tank in
  /// control at 2 s, input free at 2.5 s. A choice outside 1 to 99 starts nothing, with a
  /// log line.
  void PlayLevel();
  /// The level select as start leaves it, at once, on the page that holds `level`: for a level
  /// started from the command line, so the way home finds the screen it expects.
  void ArriveAtOnce(int level);

  /// The highest level of `record` that has a button; 1 when it holds none.
  [[nodiscard]] int HighestLevel(const LevelPassed& record) const;
  /// Makes the page that holds `level` the current one (for the next build of the page).
  void TurnToPageOf(int level);
  /// Where the focus starts: the button of the highest level reached when it is on the page,
  /// else the page's first open level, else the previous page's button, else back.
  [[nodiscard]] eg::Button* DefaultButton() const;
  /// Left or Right (`step` -1 or 1) from the level button `from` at the edge of its row turns
  /// the page that way through its page button, and puts the focus on the same row's button at
  /// the other edge of the new page when it is open. Returns whether the page turned.
  bool TurnPageAtRowEdge(eg::Button& from, int step);

 private:
  /// 0.8 s after start: the page buttons and the side panels come in.
  eg::Routine waitForAddingController();
  /// The blocking layer off 2.5 s from now.
  eg::Routine waitForUnblockingLayer();
  /// 1 s after the level is chosen, behind the closed curtain: the battle screen's gates open,
  /// the menus go and the level is built.
  eg::Routine LoadLevel();
  /// The number of level-button templates.
  [[nodiscard]] int TemplateCount() const;
  /// The built level buttons of the page, in page order.
  [[nodiscard]] std::vector<eg::Button*> BuiltButtons() const;

  UIController& ui_;
};
