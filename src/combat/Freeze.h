#pragma once
// Halts an enemy tank's movement and gun while the game-wide freeze holds; each frame of the
// freeze schedules their return 8 s (scaled) later. The first return, 8 s after the first
// frozen frame, comes as the 8 s flag drops; the later ones only enable the tank again.
// Sits on the enemy tank's root.

#include "engine/Behaviour.h"

class Enemy;
class EnemyShoot;

class Freeze : public eg::Behaviour {
 public:
  /// The tank's movement and gun, looked up every frame.
  eg::Ref<Enemy> enemymovement;
  eg::Ref<EnemyShoot> enemyShoot;

  void Awake() override;
  void Update() override;

  /// Re-enables the movement and the gun; reached only as the delayed call "CanMove".
  void CanMove();
};
