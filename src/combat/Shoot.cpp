/*
 * Fires the player's gun, choosing projectile and vibration by bullet level. Shooting decides
 * whether a press fires or only rearms, and Fire launches the projectile and its flash. The
 * `clone` that Fire stores is what holds back the next level 1 shot.
 */
#include "combat/Shoot.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/GameData.h"

void Shoot::Start() {
  if (player == 1) instance = this;
}

int Shoot::BulletLevel() const {
  GameController* gc = GameController::instance;
  return gc ? gc->players.Seat(player).bulletLevel() : GameData::GetLevelBullet();
}

void Shoot::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Shoot::Shooting() {
  const int level = BulletLevel();
  if (!clone && level == 1) {
    Fire(bullet, 20);
  } else if (level == 2 && shotBullets <= 2) {
    // The count goes 0, 1, 2 over three shots; at 3 the fourth press falls to the last branch.
    Fire(bullet2, 25);
    ++shotBullets;
  } else if (level == 3 && shotBullets <= 3) {
    Fire(bullet3, 30);
    ++shotBullets;
  } else {
    shotBullets = 0;
  }
}

void Shoot::Fire(const eg::Template& projectile, long vibrateMs) {
  GameController* gc = GameController::instance;
  // Optional because the seat exists only with a controller; once made, it lasts until Fire
  // returns.
  std::optional<SeatTrace> scope;
  if (gc) scope.emplace(scene().trace, gc->players.Seat(player));
  GameController::VibrateIfOn(vibrateMs);
  const eg::Vector3 position = transform().position();
  const eg::Rotation rotation = transform().rotation();
  clone = scene().Instantiate(projectile, position, rotation);
  if (clone && shellLayer >= 0) clone->layer = shellLayer;
  cloneEffect = scene().Instantiate(fireEffect, position, rotation);
  eg::GameObject* tank = gc ? gc->players.Seat(player).tank().Get() : nullptr;
  if (cloneEffect && tank) cloneEffect->transform().SetParent(&tank->transform());
}
