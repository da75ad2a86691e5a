/*
 * Passes a clicked button's level to the screen controller, then starts play.
 */
#include "screens/IdLevel.h"

#include "screens/UIController.h"

void IdLevel::ClickThisLevel() const {
  UIController* ui = UIController::instance;
  if (!ui) return;
  ui->SetLevelIndex(id_Level);
  ui->PlayLevel();
}
