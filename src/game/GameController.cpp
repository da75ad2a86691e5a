#include "game/GameController.h"

void GameController::Awake() {
  instance = this;
}

void GameController::OnDestroy() {
  if (instance == this) instance = nullptr;
}
