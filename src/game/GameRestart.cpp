/*
 * Resets the run's counters first, refreshes the labels from them, and only then starts the screen
 * controller's restart animation. Steps that need an absent level or screen controller are
 * skipped.
 */
#include "game/GameRestart.h"

#include "battlefield/LevelController.h"
#include "engine/Scene.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"

void GameRestart::RestartGame() {
  eg::UIElementManager::Of(gc_.scene()).HideUIElement("Total");
  gc_.playerLifeCount = 3;
  gc_.countLevel = 0;
  gc_.orderBG = 0;
  gc_.score = 0;
  LevelController* lc = LevelController::instance;
  if (lc) {
    // One stands for an empty field here: LevelEnd::CheckEndLevel only holds a level open above 1.
    lc->allEnemyTanksInBattle = 1;
    lc->allEnemyInLevel = 0;
  }
  UIController* ui = UIController::instance;
  if (ui) {
    screens::WriteInt(ui->playerLifeText, gc_.playerLifeCount);
    if (lc) screens::WriteInt(ui->levelText, lc->level);
  }
  gc_.ResetTotalPoints();
  gc_.players.NewGame();
  if (ui) ui->ChangingScreenAnmRestart();
}
