/*
 * Shows the levels a page at a time and starts the chosen one. The page is a half-open window of
 * template indices, beginLevelPanelNumb up to endLevelPanelNumb, kept on the controller and shared
 * by the methods that turn, build and test pages. The passed-levels record unlocks the templates
 * first; buttons are then copied from them, so unlocking has to run before building. Entering from
 * the title and starting a level each launch several routines side by side, ordered only by their
 * delays, while input is blocked.
 */
#include "screens/LevelSelect.h"

#include <algorithm>
#include <string>

#include "battlefield/LevelController.h"
#include "battlefield/LevelCount.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UIElementManager.h"
#include "engine/UiEventSystem.h"
#include "game/GameController.h"
#include "screens/IdLevel.h"
#include "screens/LevelPanelLayout.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

using screens::ObjectOf;

namespace {

/// Gives a built copy the look its template has now.
void ApplyLook(eg::GameObject& copy, const LevelButtonTemplate& look) {
  // A copy's look is kept in the template beside the recipe, so it has to be put on after each
  // Instantiate. Parts the copy lacks are skipped.
  if (auto* button = copy.GetComponent<eg::Button>()) button->interactable = look.interactable;
  if (eg::Transform* label = copy.transform().GetChild(0))
    if (auto* text = label->gameObject().GetComponent<eg::Text>()) text->color = look.labelColor;
  if (eg::Transform* lock = copy.transform().GetChild(1))
    lock->gameObject().SetActive(look.lockActive);
}

}  // namespace

int LevelSelect::TemplateCount() const {
  const LevelController* lc = LevelController::instance;
  // Pages are bounded by the templates there are; without a level controller there are none.
  return lc ? static_cast<int>(lc->listLevelButton.size()) : 0;
}

void LevelSelect::ButtonStart() {
  AudioController::Play("click");
  AudioController::Play("buttonstart");
  screens::VibrateFeedback();
  ui_.title.Leave();
  // The order matters: this may store a first record, the next line reads it to choose the page,
  // and the delayed calls then unlock at 0.05 s and build at 0.2 s.
  CheckUnlockPanelLevel();
  TurnToPageOf(HighestLevel(LevelPassed::LoadStored()));
  ui_.Invoke("InitLevelsPanel", 0.2f);
  if (eg::Animator* idle = ui_.logoGameAnm.Get()) {
    idle->Stop();
    idle->SetEnabled(false);
  }
  screens::MoveLocalY(ui_.logoGame.Get(), 120, 0.15f);
  // Lifted by waitForUnblockingLayer after 2.5 s. The level select's slides start at 0.8 s and
  // take up to 0.8 s, so they are done by 1.6 s.
  ui_.SetBlocking(true);
  ui_.Run(ui_.title.watiForAnmAfterClickStart());
  ui_.Run(waitForAddingController());
  ui_.Run(waitForUnblockingLayer());
  ui_.Run(ui_.hud.waitForSmokeSound());
}

eg::Routine LevelSelect::waitForAddingController() {
  co_await eg::Wait(0.8f);
  CheckButtonInitLevel();
  screens::FadeImageAndIcon(ui_.btnInitNexLevels.Get(), 1, 0.3f);
  screens::SetActive(ui_.LRcontroller, true);
  ui_.SwitchControllerButtons(false);
  ui_.hud.ConnectLeftControll();
  ui_.hud.ConnectRightControll();
  screens::MoveLocalY(ObjectOf(ui_.btnBackToMenu.Get()), -334, 0.5f);
  screens::MoveLocalY(ObjectOf(ui_.levelChoosingText.Get()), 285, 0.8f);
  screens::MoveLocalY(ui_.levelChoosingPanel.Get(), -15, 0.8f);
}

eg::Routine LevelSelect::waitForUnblockingLayer() {
  co_await eg::Wait(2.5f);
  ui_.SetBlocking(false);
}

void LevelSelect::CheckUnlockPanelLevel() {
  // Through the reader's recovery: a stored value that is not a record is kept aside, never
  // written over as if nothing were stored.
  if (LevelPassed::LoadStored().listLevelPassed.empty()) {
    // Level 1 is always open, so a player with nothing stored starts with a record holding just
    // that.
    ui_.listLevel.listLevelPassed.push_back(1);
    ui_.listLevel.Store();
  }
  // The templates change only when this fires. Anything that copies them must wait longer than
  // 0.05 s, or the buttons come out locked.
  ui_.Invoke("waitForCheckUnlockPanelevel", 0.05f);
}

void LevelSelect::TurnToPageOf(int level) {
  // Levels count from 1 and indices from 0. With pages of 10 and 25 templates, level 12 gives 11 /
  // 10 = page 1, the window 10 to 20, and level 40 is held to the last page, 2. With no templates
  // the page is 0.
  const int page =
      std::clamp((level - 1) / kPageSize, 0, std::max(TemplateCount() - 1, 0) / kPageSize);
  ui_.beginLevelPanelNumb = page * kPageSize;
  ui_.endLevelPanelNumb = ui_.beginLevelPanelNumb + kPageSize;
}

int LevelSelect::HighestLevel(const LevelPassed& record) const {
  // An empty record gives 1. Levels beyond the templates are passed over: 1, 4 and 120 with 99
  // templates give 4.
  int highest = 1;
  for (int32_t level : record.listLevelPassed)
    if (level <= TemplateCount()) highest = std::max(highest, static_cast<int>(level));
  return highest;
}

std::vector<eg::Button*> LevelSelect::BuiltButtons() const {
  std::vector<eg::Button*> out;
  if (eg::GameObject* panel = ui_.levelChoosingPanel.Get())
    for (eg::Transform* child : panel->transform().children())
      if (!child->gameObject().destroying())
        if (auto* button = child->gameObject().GetComponent<eg::Button>()) out.push_back(button);
  return out;
}

eg::Button* LevelSelect::DefaultButton() const {
  // Picks where the focus starts: the highest level reached if it is on this page, else the first
  // usable button, else the previous-page button while it shows, else the way back to the menu.
  const int highest = HighestLevel(ui_.listLevel);
  eg::Button* firstOpen = nullptr;
  for (eg::Button* button : BuiltButtons()) {
    const auto* id = button->gameObject().GetComponent<IdLevel>();
    if (id && id->id_Level == highest) return button;
    if (!firstOpen && button->interactable) firstOpen = button;
  }
  if (firstOpen) return firstOpen;
  if (eg::GameObject* previous = ui_.btnInitPreLevels.Get(); previous && previous->activeSelf())
    return previous->GetComponent<eg::Button>();
  return ui_.btnBackToMenu.Get();
}

bool LevelSelect::TurnPageAtRowEdge(eg::Button& from, int step) {
  const auto* layout =
      ui_.levelChoosingPanel ? ui_.levelChoosingPanel->GetComponent<LevelPanelLayout>() : nullptr;
  // Without a layout the whole page counts as one row.
  const int columns = layout ? std::max(layout->columns, 1) : kPageSize;
  std::vector<eg::Button*> buttons = BuiltButtons();
  const auto at = std::find(buttons.begin(), buttons.end(), &from);
  if (at == buttons.end()) return false;
  const int index = static_cast<int>(at - buttons.begin());
  const int row = index / columns, column = index % columns;
  // Going forward, the page's last button is an edge too, even when its row is not full.
  const bool edge = step > 0
                        ? column == columns - 1 || index + 1 == static_cast<int>(buttons.size())
                        : column == 0;
  eg::GameObject* page = (step > 0 ? ui_.btnInitNexLevels : ui_.btnInitPreLevels).Get();
  // Kept to tell whether the tap really turned the page: the window moves only when it did.
  const int begin = ui_.beginLevelPanelNumb;
  // The tests run left to right, so the page button is tapped only from an edge. The result is
  // false when nothing turned, which leaves the step to the caller.
  if (!edge || !page || !ui_.keys.Tap(page->GetComponent<eg::Button>()) ||
      ui_.beginLevelPanelNumb == begin)
    return false;
  // Fetched again, because the earlier pointers, `from` among them, belong to the page just
  // destroyed.
  buttons = BuiltButtons();
  if (!buttons.empty()) {
    // Stays in the same row and enters from the opposite side. With 3 columns, a step forward from
    // index 5 lands on 3 and a step back from index 3 lands on 5; a page of 4 buttons holds that 5
    // to its last index, 3.
    const int landing = std::min(row * columns + (step > 0 ? 0 : columns - 1),
                                 static_cast<int>(buttons.size()) - 1);
    eg::UiEventSystem::Of(ui_.scene()).focus().Focus(buttons[static_cast<size_t>(landing)]);
  }
  return true;
}

void LevelSelect::ArriveAtOnce(int level) {
  // Reaches the places that ButtonStart and waitForAddingController slide to, without the motion.
  // The targets -334, 285 and -15 must stay equal to theirs. The unlocking still comes 0.05 s
  // later, and no level buttons are built here.
  CheckUnlockPanelLevel();
  TurnToPageOf(level);
  CheckButtonInitLevel();
  screens::SetImageAlpha(ui_.btnInitNexLevels.Get(), 1);
  if (eg::GameObject* next = ui_.btnInitNexLevels.Get())
    if (eg::Transform* icon = next->transform().GetChild(0))
      screens::SetImageAlpha(&icon->gameObject(), 1);
  screens::SetActive(ui_.LRcontroller, true);
  ui_.hud.PlaceControlls();
  screens::PlaceLocalY(ObjectOf(ui_.btnBackToMenu.Get()), -334);
  screens::PlaceLocalY(ObjectOf(ui_.levelChoosingText.Get()), 285);
  screens::PlaceLocalY(ui_.levelChoosingPanel.Get(), -15);
}

void LevelSelect::waitForCheckUnlockPanelevel() {
  // Through the recovery of a damaged record, so a text that cannot be read is kept aside
  // instead of being overwritten by the next level reached.
  ui_.listLevel = LevelPassed::LoadStored();
  LevelController* lc = LevelController::instance;
  if (!lc) return;
  std::vector<LevelButtonTemplate>& templates = lc->listLevelButton;
  // Index 0 is authored usable and never visited.
  for (int32_t level : ui_.listLevel.listLevelPassed)
    for (size_t i = 1; i < templates.size(); ++i) {
      // Matched by id, not by position. Templates are only ever opened here, so a level listed
      // twice or one without a template does no harm.
      if (templates[i].id_Level != level) continue;
      templates[i].interactable = true;
      templates[i].labelColor = eg::Color::white();
      templates[i].lockActive = false;
    }
}

void LevelSelect::InitLevelsPanel() {
  LevelController* lc = LevelController::instance;
  eg::GameObject* panel = ui_.levelChoosingPanel.Get();
  if (!lc || !panel) return;
  const int begin = std::max(ui_.beginLevelPanelNumb, 0);
  // Cuts a page that reaches past the last template: a window of 90 to 100 with 99 templates
  // builds indices 90 to 98.
  const int end = std::min(ui_.endLevelPanelNumb, TemplateCount());
  for (int i = begin; i < end; ++i) {
    const LevelButtonTemplate& look = lc->listLevelButton[static_cast<size_t>(i)];
    eg::GameObject* copy = ui_.scene().Instantiate(look.recipe, panel->transform().position(),
                                                   eg::Rotation::identity(), &panel->transform());
    if (!copy) continue;
    // The panel's own scale then decides the size, whatever scale the copy came with.
    copy->transform().SetLocalScale({1, 1, 1});
    ApplyLook(*copy, look);
  }
  if (auto* layout = panel->GetComponent<LevelPanelLayout>())
    layout->Arrange();  // no frame stacked
}

void LevelSelect::InitNextLevelsPanel() {
  screens::ClickFeedback();
  // The old buttons go before the new ones are built; both carry the same tag, so clearing
  // afterwards would take the new page as well.
  DestroyOldLevelsPanel();
  ui_.beginLevelPanelNumb += kPageSize;
  ui_.endLevelPanelNumb += kPageSize;
  CheckButtonInitLevel();
  if (TemplateCount() < ui_.endLevelPanelNumb) return;
  InitLevelsPanel();
}

void LevelSelect::InitPreviousLevelsPanel() {
  screens::ClickFeedback();
  DestroyOldLevelsPanel();
  ui_.beginLevelPanelNumb -= kPageSize;
  ui_.endLevelPanelNumb -= kPageSize;
  // Needs the window already moved, as it shows or hides the page buttons by it.
  CheckButtonInitLevel();
  if (TemplateCount() < ui_.beginLevelPanelNumb) return;
  InitLevelsPanel();
}

void LevelSelect::CheckButtonInitLevel() {
  screens::SetActive(ui_.btnInitPreLevels, ui_.beginLevelPanelNumb > 0);
  // The end lies one past the page: with 20 templates and the window 10 to 20 nothing is left, so
  // the next-page button hides.
  screens::SetActive(ui_.btnInitNexLevels, ui_.endLevelPanelNumb < TemplateCount());
}

void LevelSelect::DestroyOldLevelsPanel() {
  // Works by tag over the scene, not by the panel's children, so other objects must not use this
  // tag.
  screens::DestroyTagged(ui_.scene(), {"LevelPanel"});
}

void LevelSelect::PlayLevel() {
  // Tested before anything changes, so a bad number leaves the level select as it was.
  if (ui_.select < 1 || ui_.select > kLevelCount) {
    eg::Warn("UIController: no level " + std::to_string(ui_.select) + " to play");
    return;
  }
  AudioController::Play("click");
  if (GameController::instance) GameController::instance->stateGame = GameController::state::PLAY;
  screens::VibrateFeedback();
  // Just after LoadLevel hides the "Start" element at 1.0 s, so the buttons are not seen
  // vanishing.
  ui_.Invoke("DestroyOldLevelsPanel", 1.1f);
  ui_.SetBlocking(true);
  // Must be set before LoadLevel builds the field a second later.
  if (LevelController* lc = LevelController::instance) lc->level = ui_.select;
  screens::WriteInt(ui_.levelText, ui_.select);
  screens::WriteInt(ui_.levelInChangingScreen, ui_.select);
  ui_.Run(ui_.transitions.waitForBeginScreenAnm());
  ui_.Run(LoadLevel());
  ui_.Run(waitForUnblockingLayer());
  ui_.Run(ui_.transitions.InitPlane());
}

eg::Routine LevelSelect::LoadLevel() {
  co_await eg::Wait(1.0f);
  AudioController::Play("ready");
  // ButtonHome switches this off for the menus; a battle needs it to steer and fire at the same
  // time.
  ui_.scene().input.multiTouchEnabled = true;
  ui_.SwitchControllerButtons(true);
  eg::UIElementManager::Of(ui_.scene()).HideUIElement("Start");
  // Uncovers the side controls that ButtonHome covered on the way out of the last battle.
  for (eg::Image* cover : {ui_.blackScreenLeftControll.Get(), ui_.blackScreenRightControll.Get()})
    if (cover) eg::Tween::Fade(*cover, 0, 1.0f);
  // The text completes the warning LevelBuild::Run logs when a controller is missing.
  ui_.build.Run(LevelBuild::kLevelStart, "a level");
}
