/*
 * Supplies player 2's fixed arrival place, its HUD references and the reset for a fresh game,
 * which leaves the tank and shield flags alone.
 */
#include "game/PlayerTwoSeat.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

bool PlayerTwoSeat::Place(eg::Vector3& at) const {
  at = kPlace;
  return true;
}

void PlayerTwoSeat::NewGame() {
  lives_ = kLives;
  bulletLevel_ = 1;
  points = 0;
  out = false;
  ResetKills();
}

eg::Text* PlayerTwoSeat::livesText() const {
  return livesLabel.Get();
}

eg::GameObject* PlayerTwoSeat::lifeImage() const {
  return lifeIcon.Get();
}
