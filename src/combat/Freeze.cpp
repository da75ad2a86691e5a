#include "combat/Freeze.h"

#include "combat/Enemy.h"
#include "combat/EnemyShoot.h"
#include "engine/GameObject.h"
#include "game/GameController.h"

namespace {

// Seconds from a frame of the freeze to the tank's return.
constexpr float kHalt = 8;

}  // namespace

void Freeze::Awake() {
  RegisterMethod("CanMove", [this] { CanMove(); });
}

void Freeze::Update() {
  // The tank's parts never change: look them up once.
  if (!enemymovement) enemymovement = gameObject().GetComponent<Enemy>();
  if (!enemyShoot) enemyShoot = gameObject().GetComponentInChildren<EnemyShoot>();
  if (!GameController::instance || !GameController::instance->cantMove) return;
  if (enemyShoot) enemyShoot->SetEnabled(false);
  if (enemymovement) enemymovement->SetEnabled(false);
  Invoke("CanMove", kHalt);
}

void Freeze::CanMove() {
  if (enemymovement) enemymovement->SetEnabled(true);
  if (enemyShoot) enemyShoot->SetEnabled(true);
}
