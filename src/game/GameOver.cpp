/*
 * Winds down a lost round and then shows its result. CheckGameOver clears the player tanks at once
 * and starts GameOverEffect on the controller; that routine runs the banner for three seconds and
 * calls Total, which fills the end screen and reports the high score.
 */
#include "game/GameOver.h"

#include "battlefield/LevelController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "services/TarnSDK.h"

void GameOver::CheckGameOver() {
  if (gc_.roundEnd != GameController::RoundEnd::None) {
    // A won round stays won; a lost one is wound down once.
    eg::Log("GameController: game over ignored, the round has already ended");
    if (gc_.roundEnd == GameController::RoundEnd::Won) gc_.stateGame = GameController::state::PLAY;
    return;
  }
  // Set before the work below, so that a second call returns at the check above.
  gc_.roundEnd = GameController::RoundEnd::Lost;
  eg::Scene& scene = gc_.scene();
  UIController* ui = UIController::instance;
  if (ui) ui->CheckItemsLeft();
  gc_.DestroyPlayerTanks();
  gc_.isProtected = false;
  gc_.ResetEnemyCount();
  gc_.StartCoroutine(GameOverEffect());
  if (ui) {
    ui->SwitchControllerButtons(false);
    ui->ChangingTextGameOver();
  }
  scene.input.multiTouchEnabled = false;
  if (TarnSDK::instance && LevelController::instance)
    TarnSDK::instance->TrackLevelFailed(LevelController::instance->level);
}

eg::Routine GameOver::GameOverEffect() {
  eg::UIElementManager& elements = eg::UIElementManager::Of(gc_.scene());
  // Looks the screen controller up on each call, because it may be gone after a wait; then nothing
  // moves.
  auto moveBanner = [](float top, float bottom, float seconds) {
    const UIController* ui = UIController::instance;
    if (!ui) return;
    if (ui->gameOverText1) eg::Tween::MoveLocalY(ui->gameOverText1->transform(), top, seconds);
    if (ui->gameOverText2) eg::Tween::MoveLocalY(ui->gameOverText2->transform(), bottom, seconds);
  };
  AudioController::Play("gameover");
  elements.ShowUIElement("GameOver", screens::kCategory);
  moveBanner(120, -50, 1);
  co_await eg::Wait(2);
  // Two seconds in, the texts slide out over 0.5 s; the next wait ends at 3 s, when the banner is
  // hidden.
  moveBanner(450, -450, 0.5f);
  co_await eg::Wait(1);
  elements.HideUIElement("GameOver");
  Total();
}

void GameOver::Total() {
  UIController* ui = UIController::instance;
  if (!ui) {
    eg::Warn("GameController: Total needs the screen controller");
    return;
  }
  AudioController::Stop("menuMusic");
  AudioController::Stop("menuMusic2");
  AudioController::Play("lose");
  if (LevelController::instance)
    screens::WriteInt(ui->levelInLevelEnd, LevelController::instance->level);
  eg::UIElementManager::Of(gc_.scene()).ShowUIElement("Total", screens::kCategory);
  // A lost level offers the way home and a restart, not the next level.
  screens::SetActive(ui->btnNextLevel.Get(), false);
  screens::SetActive(ui->btnHome.Get(), true);
  screens::SetActive(ui->btnRestart.Get(), true);
  screens::WriteInt(ui->score, gc_.score);
  // Has to come before ReportScore, which is given the stored high score: with 500 stored and a
  // score of 700, 700 is stored here and then reported.
  gc_.UpdateHighScore();
  ui->CheckEnemiesLeft();
  gc_.TotalScore();
  if (TarnSDK* sdk = TarnSDK::instance) {
    sdk->ReportScore("HighScore", GameData::GetHighScore());
    sdk->ShowFullScreen();
  }
}
