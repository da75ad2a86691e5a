/*
 * Keeps no state besides the controller reference: each call reads or writes the controller,
 * GameData or the screen controller directly. A write through tank, lives or a shield reference
 * therefore changes the controller's own field at once.
 */
#include "game/PlayerOneSeat.h"

#include "engine/Text.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/UIController.h"

eg::Ref<eg::GameObject>& PlayerOneSeat::tank() {
  return gc_.clonePlayer;
}

int32_t& PlayerOneSeat::lives() {
  return gc_.playerLifeCount;
}

bool& PlayerOneSeat::shield() {
  return gc_.isShield;
}

bool& PlayerOneSeat::alreadyShield() {
  return gc_.isAlreadyShield;
}

int PlayerOneSeat::bulletLevel() const {
  return GameData::GetLevelBullet();
}

void PlayerOneSeat::RaiseBulletLevel() {
  GameData::PlusLevelBullet(1);
}

void PlayerOneSeat::ResetBulletLevel() {
  GameData::ResetLevelBullet();
}

// On false, `at` is left untouched, so the caller must not use it.
bool PlayerOneSeat::Place(eg::Vector3& at) const {
  if (!gc_.initPlayerPos) return false;
  at = gc_.initPlayerPos->transform().position();
  return true;
}

eg::Text* PlayerOneSeat::livesText() const {
  return UIController::instance ? UIController::instance->playerLifeText.Get() : nullptr;
}

// Found by object name, so renaming the icon in the scene breaks the link.
eg::GameObject* PlayerOneSeat::lifeImage() const {
  return gc_.scene().Find("Player_Life_Image");
}
