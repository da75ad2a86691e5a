/*
 * Builds the tutorial overlay with its first page already filled in and hands the screen
 * controller what it needs to turn pages. The picture name lists are filled first because the
 * widgets read their opening pictures from them. After that, the button handlers lead back to the
 * controller for paging and closing.
 */
#include "content/TutorialContent.h"

#include <string>

#include "assets/TutorialPainter.h"
#include "content/UiBuilder.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/UIController.h"

namespace content {

void BuildTutorial(UiBuilder& ui, eg::GameObject& canvas, UIController& c) {
  // Twelve pictures at two a page make six pages, one for each power-up. Names are appended, so a
  // second call on the same controller would double the lists.
  for (int i = 0; i < 12; ++i) c.listTutorialImgs.push_back("tutorial_" + std::to_string(i));
  for (const char* item : {"bomb", "freeze", "life", "shield", "shovel", "upgrade"})
    c.listItemImg.push_back(std::string("item_picture_") + item);

  eg::GameObject& element = ui.Element(canvas, "TutorialUI", false);
  // Swallows the pointer, so widgets behind the overlay cannot be clicked while it is open.
  ui.Shade(element, "Dim", {0, 0, 0, 0.6f}, true);
  eg::GameObject& panel = ui.Rect(element, "TutorialPanel", {0.5f, 0.5f}, {0, 0}, {940, 600});
  panel.AddComponent<eg::Image>("ui_panel");
  ui.Label(panel, "Title", "POWER-UPS", {0, 245}, 40, kGold);

  // Pictures at three screen units a pixel, as the art was drawn for.
  const eg::Vector2 picture{TutorialPainter::kWidth * 3.0f, TutorialPainter::kHeight * 3.0f};
  c.firstTutorialImg =
      ui.Picture(panel, "FirstTutorialImg", c.listTutorialImgs[0], {-200, 50}, picture);
  c.secondtTutorialImg =
      ui.Picture(panel, "SecondTutorialImg", c.listTutorialImgs[1], {200, 50}, picture);
  c.itemImg = ui.Picture(panel, "ItemImg", c.listItemImg[0], {-170, -160}, {96, 96});
  // Must name the same power-up as the first entry of listItemImg, the bomb.
  c.itemName = ui.Label(panel, "ItemName", "Bomb Item", {60, -160}, 36);
  c.pageNumb = ui.Label(panel, "PageNumb", "1", {0, -240}, 30, kGold);

  eg::Button& previous = ui.Press(panel, "BtnPreviousTutorial", "ui_button_square",
                                  "icon_arrow_left", {-420, 50}, {72, 72});
  previous.AddListener(Handler(&UIController::ButtonPreviousTutorial));
  eg::Button& next = ui.Press(panel, "BtnNextTutorial", "ui_button_square", "icon_arrow_right",
                              {420, 50}, {72, 72});
  next.AddListener(Handler(&UIController::ButtonNextTutorial));
  // The paging buttons are kept as objects so that they can be switched on and off at either end.
  c.btnPreviousTutorial = previous.gameObject();
  c.btnNextTutorial = next.gameObject();
  previous.gameObject().SetActive(false);  // the tutorial opens on page 1
  c.btnExitTutorial =
      ui.Press(panel, "BtnExitTutorial", "ui_button_square", "icon_close", {420, 250}, {72, 72});
  c.btnExitTutorial->AddListener(Handler(&UIController::ButtonExitTutorial));
}

}  // namespace content
