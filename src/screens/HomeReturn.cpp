/*
 * Two of the three handlers block input, start their changes at once and leave a short routine on
 * the controller to unblock it later. Going home picks the level select's page first and tears the
 * field down in the same call, while the page's buttons are built by a delayed call. Going back to
 * the title slides the level select out and resets its page window. Restarting only settles sound,
 * state and tally before the game controller takes over.
 */
#include "screens/HomeReturn.h"

#include "battlefield/LevelController.h"
#include "battlefield/LevelCount.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

using screens::ObjectOf;
using screens::SetActive;

void HomeReturn::ButtonRestart() {
  AudioController::Play("click");
  AudioController::Stop("lose");
  AudioController::Play("menuMusic2");
  if (GameController::instance) GameController::instance->stateGame = GameController::state::PLAY;
  ui_.tally.StopCounting();
  if (GameController::instance) GameController::instance->RestartGame();
}

void HomeReturn::ButtonHome() {
  eg::Scene& scene = ui_.scene();
  eg::UIElementManager& elements = eg::UIElementManager::Of(scene);
  GameController* gc = GameController::instance;
  LevelController* lc = LevelController::instance;
  AudioController::Play("click");
  AudioController::Stop("lose");
  // Only the last level has "victory" to stop here. Leaving an earlier level starts the menu music
  // further down, and only from GAMEOVER, so going home from a pause leaves the music alone.
  if (lc && lc->level == kLevelCount) {
    AudioController::Stop("victory");
    AudioController::Play("menuMusic2");
  }
  scene.input.multiTouchEnabled = false;
  scene.time.timeScale = 1;  // leaves a pause, so the waits below run
  ui_.tally.StopCounting();
  // Must come before the panel is built: it schedules the unlocking 0.05 s from now, and the panel
  // follows at 0.2 s, so the new buttons copy the unlocked look.
  ui_.levelSelect.CheckUnlockPanelLevel();
  // Back where a returning player goes on: the page of the highest level reached.
  ui_.levelSelect.TurnToPageOf(ui_.levelSelect.HighestLevel(LevelPassed::LoadStored()));
  // Reads the page window, so it has to follow TurnToPageOf.
  ui_.levelSelect.CheckButtonInitLevel();
  ui_.Invoke("InitLevelsPanel", 0.2f);
  ui_.SetBlocking(true);
  ui_.Run(waitForUnblockingLayerButtonHome());
  if (gc && gc->stateGame == GameController::state::GAMEOVER) AudioController::Play("menuMusic2");
  screens::VibrateFeedback();
  ui_.transitions.CheckItemsLeft();
  ui_.pause.HidePanel();
  if (scene.Find("UIE - Pause")) elements.HideUIElement("Pause");
  if (scene.Find("UIE - Total")) elements.HideUIElement("Total");
  if (gc) {
    gc->ResetEnemyCount();
    gc->ResetTotalPoints();
    gc->playerLifeCount = 3;
    gc->orderBG = 0;
    gc->countLevel = 0;
    gc->score = 0;
    gc->DestroyPlayerTanks();
    gc->players.Leave();
    gc->DestroyOldBG();
    gc->DestroyBaseProtector();
    gc->DestroyWallSide();
  }
  if (lc) lc->DestroyOldLevel();
  elements.ShowUIElement("Start", screens::kCategory);
  if (lc) {
    lc->allEnemyTanksInBattle = 1;
    lc->allEnemyInLevel = 0;
  }
  // The next level start shows its caption at the alpha it finds.
  for (eg::Text* text : {ui_.levelTextInChangingScreen.Get(), ui_.levelInChangingScreen.Get()})
    if (text) eg::Tween::Fade(*text, 1, 0.1f);
  // Both covers go back to opaque here; LevelSelect::LoadLevel fades them out again when the next
  // level loads.
  for (eg::Image* cover : {ui_.blackScreenLeftControll.Get(), ui_.blackScreenRightControll.Get()})
    if (cover) eg::Tween::Fade(*cover, 1, 0.3f);
  SetActive(ui_.btnEndGame, false);
  screens::FadeImage(ui_.btnEndGame.Get(), 0, 0.5f);
}

eg::Routine HomeReturn::waitForUnblockingLayerButtonHome() {
  // Longer than the 0.2 s after which the level buttons are built, so no click lands on a
  // half-made page.
  co_await eg::Wait(1);
  ui_.SetBlocking(false);
}

void HomeReturn::ButtonBackToMainMenu() {
  screens::ClickFeedback();
  ui_.title.ComeBack();
  ui_.SetBlocking(true);
  ui_.levelSelect.DestroyOldLevelsPanel();
  // Back to the first page. LevelSelect::ButtonStart chooses a page afresh before it builds one.
  ui_.beginLevelPanelNumb = 0;
  ui_.endLevelPanelNumb = LevelSelect::kPageSize;
  SetActive(ui_.btnInitPreLevels, false);
  SetActive(ui_.btnInitNexLevels, false);
  screens::FadeImageAndIcon(ui_.btnInitNexLevels.Get(), 0, 0.1f);
  if (ui_.startBG) eg::Tween::Tint(*ui_.startBG, eg::Color::white(), 0.5f);
  screens::MoveLocalY(ObjectOf(ui_.btnBackToMenu.Get()), -456, 0.4f);
  screens::MoveLocalY(ObjectOf(ui_.levelChoosingText.Get()), 400, 0.5f);
  screens::MoveLocalY(ui_.levelChoosingPanel.Get(), -600, 0.5f);
  ui_.hud.DisconnectControlls();
  screens::FadeImage(ui_.btnRate.Get(), 1, 0.5f);
  screens::FadeImage(ui_.btnLeaderBoard.Get(), 1, 0.5f);
  for (const eg::Ref<eg::GameObject>& smoke : ui_.smokeEffectsImpact) SetActive(smoke, false);
  ui_.Run(waitForBackToMainMenuAnm());
}

eg::Routine HomeReturn::waitForBackToMainMenuAnm() {
  // As long as the back button's slide out. The text and the panel, at 0.5 s, are still finishing
  // theirs.
  co_await eg::Wait(0.4f);
  screens::MoveLocalY(ui_.logoGame.Get(), 155, 0.3f);
  ui_.title.BringButtonsBack();
  ui_.SetBlocking(false);
}
