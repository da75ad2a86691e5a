#pragma once
// The tutorial over the title: six pages of two pictures, each naming one power-up with its
// picture. Part of UIController, which documents the handlers; the page state is the
// controller's.

class UIController;

class TutorialPages {
 public:
  /// One page per power-up.
  static constexpr int kPages = 6;

  explicit TutorialPages(UIController& ui) : ui_(ui) {}

  void ButtonTutorial();
  void ButtonNextTutorial();
  void ButtonPreviousTutorial();
  void ButtonExitTutorial();
  /// The name and picture of the current page's power-up; a page outside 1 to 6 changes
  /// nothing.
  void TutorialItemName();

 private:
  /// Shows pictures firstImg and secondImg; an index the list does not hold is skipped.
  void ShowPictures();
  /// Previous only past page 1, next only before the last page.
  void ShowArrows();

  UIController& ui_;
};
