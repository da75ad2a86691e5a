/*
 * Watches two UIController buttons and clicks one that has stayed pressable for pressDelay, or
 * reads the stored record for the highest level in it.
 */
#include "bot/CampaignPilot.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "game/LevelPassed.h"
#include "screens/UIController.h"

void CampaignPilot::Update() {
  UIController* ui = UIController::instance;
  if (!ui) return;
  eg::Button* ready = nullptr;
  // If both are pressable, the restart button wins because it is tested last.
  for (eg::Button* button : {ui->btnNextLevel.Get(), ui->btnRestart.Get()})
    if (button && button->isActiveAndEnabled() && button->IsInteractable()) ready = button;
  if (!ready) {
    shownFor_ = 0;
    return;
  }
  shownFor_ += scene().time.unscaledDeltaTime;
  if (shownFor_ < pressDelay) return;
  shownFor_ = 0;
  ready->Click();
}

int CampaignPilot::HighestReachedLevel() {
  int highest = LevelPassed::kFirstLevel;
  for (int level : LevelPassed::LoadStored().listLevelPassed) highest = std::max(highest, level);
  return highest;
}
