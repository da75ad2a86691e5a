/*
 * Shooting chooses the projectile from the stored bullet level and keeps the burst count, while
 * Fire launches it with its flash and vibration.
 */
#include "combat/Shoot.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/GameData.h"

void Shoot::Start() {
  instance = this;
}

void Shoot::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Shoot::Shooting() {
  const int level = GameData::GetLevelBullet();
  // Level 1 alone waits for its projectile to go. Level 2 fires on counts 0, 1 and 2; the press
  // that finds 3 falls through to the reset.
  if (!clone && level == 1) {
    Fire(bullet, 20);
  } else if (level == 2 && shotBullets <= 2) {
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
  GameController::VibrateIfOn(vibrateMs);
  const eg::Vector3 position = transform().position();
  const eg::Rotation rotation = transform().rotation();
  clone = scene().Instantiate(projectile, position, rotation);
  cloneEffect = scene().Instantiate(fireEffect, position, rotation);
  if (cloneEffect && gc && gc->clonePlayer)
    cloneEffect->transform().SetParent(&gc->clonePlayer->transform());
}
