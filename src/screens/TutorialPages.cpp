/*
 * Turns the tutorial's pages by moving three numbers held by the controller in step: two picture
 * indices and the page number. On page p the pictures are 2p - 2 and 2p - 1, so page 3 shows 4 and
 * 5. Each handler changes the numbers first and then redraws from them.
 */
#include "screens/TutorialPages.h"

#include <array>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UIElementManager.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

namespace {

// Indexed by page - 1, as listItemImg is, so both must keep the same order.
constexpr std::array<const char*, TutorialPages::kPages> kItemNames = {
    "Bomb Item", "Freeze Item", "Life Item", "Shield Item", "Shovel Item", "Upgrade Item"};

void ShowSprite(const eg::Ref<eg::Image>& image, const std::vector<std::string>& sprites,
                int index) {
  if (!image || index < 0 || index >= static_cast<int>(sprites.size())) return;
  image->sprite = sprites[static_cast<size_t>(index)];
}

}  // namespace

void TutorialPages::ShowPictures() {
  ShowSprite(ui_.firstTutorialImg, ui_.listTutorialImgs, ui_.firstImg);
  ShowSprite(ui_.secondtTutorialImg, ui_.listTutorialImgs, ui_.secondImg);
}

void TutorialPages::ShowArrows() {
  screens::SetActive(ui_.btnPreviousTutorial, ui_.pageNumbCount > 1);
  screens::SetActive(ui_.btnNextTutorial, ui_.pageNumbCount < kPages);
}

void TutorialPages::TutorialItemName() {
  const int page = ui_.pageNumbCount;
  if (page < 1 || page > kPages) return;
  if (ui_.itemName) ui_.itemName->text = kItemNames[static_cast<size_t>(page - 1)];
  ShowSprite(ui_.itemImg, ui_.listItemImg, page - 1);
}

void TutorialPages::ButtonTutorial() {
  screens::ClickFeedback();
  eg::UIElementManager::Of(ui_.scene()).ShowUIElement("TutorialUI", screens::kCategory);
  TutorialItemName();
}

void TutorialPages::ButtonNextTutorial() {
  screens::ClickFeedback();
  // Page 5 holds 8 and 9 and may still go on to 10 and 11; on page 6 the test fails and the page
  // stays.
  if (ui_.firstImg <= 9 && ui_.secondImg <= 10) {
    ui_.firstImg += 2;
    ui_.secondImg += 2;
    ui_.isNext = true;
    ui_.pageNumbCount += 1;
    screens::WriteInt(ui_.pageNumb, ui_.pageNumbCount);
  }
  ShowPictures();
  TutorialItemName();
  ShowArrows();
  eg::Log(ui_.isNext ? "True" : "False");
  eg::Log("COUNT 1:" + std::to_string(ui_.firstImg));
  eg::Log("COUNT 2:" + std::to_string(ui_.secondImg));
}

void TutorialPages::ButtonPreviousTutorial() {
  screens::ClickFeedback();
  // Page 2 holds 2 and 3 and goes back to 0 and 1, where the test fails.
  if (ui_.firstImg > 1 && ui_.secondImg > 2 && ui_.isNext) {
    ui_.firstImg -= 2;
    ui_.secondImg -= 2;
    ui_.pageNumbCount -= 1;
    screens::WriteInt(ui_.pageNumb, ui_.pageNumbCount);
    ShowPictures();
  }
  TutorialItemName();
  ShowArrows();
}

void TutorialPages::ButtonExitTutorial() {
  AudioController::Play("click");
  eg::UIElementManager::Of(ui_.scene()).HideUIElement("TutorialUI");
  screens::VibrateFeedback();
  // The reset happens on closing because ButtonTutorial refreshes only the name and the power-up
  // picture, not the page's pictures, number or arrows.
  ui_.isNext = false;
  ui_.firstImg = 0;
  ui_.secondImg = 1;
  ui_.pageNumbCount = 1;
  screens::WriteInt(ui_.pageNumb, 1);
  ShowPictures();
  ShowArrows();
}
