#include "battlefield/LevelController.h"

void LevelController::Awake() {
  instance = this;
}

void LevelController::OnDestroy() {
  if (instance == this) instance = nullptr;
}
