#include "combat/EnemyShoot.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void EnemyShoot::Update() {
  if (!clone && !shot) StartCoroutine(WaitForShot());
}

eg::Routine EnemyShoot::WaitForShot() {
  shot = true;
  co_await eg::Wait(scene().random.Range(0.8f, 2.0f));
  shot = false;
  // A gun disabled while it waited (a frozen tank) holds its fire; it prepares a new shot
  // once enabled again.
  if (!enabled()) co_return;
  const eg::Vector3 position = transform().position();
  const eg::Rotation rotation = transform().rotation();
  clone = scene().Instantiate(bullet, position, rotation);
  cloneEffect = scene().Instantiate(fireEffect, position, rotation);
}
