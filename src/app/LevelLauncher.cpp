/*
 * Hands the level number to the shared screen controller, or only warns without one.
 */
#include "app/LevelLauncher.h"

#include "engine/Log.h"
#include "screens/UIController.h"

void LevelLauncher::Start() {
  if (!UIController::instance) {
    eg::Warn("LevelLauncher: no screen controller to start level " + std::to_string(level_));
    return;
  }
  UIController::instance->PlayLevelDirectly(level_);
}
