#pragma once
// The player's gun. It sits on each body of the tank and turns with it; the gun that became
// active most recently is the one the shoot control fires.

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

class Shoot : public eg::Behaviour {
 public:
  /// The gun that became active most recently; cleared when that gun goes.
  static inline Shoot* instance = nullptr;

  /// Projectiles of bullet levels 1, 2 and 3.
  eg::Template bullet;
  eg::Template bullet2;
  eg::Template bullet3;
  /// Muzzle flash; it rides along with the tank.
  eg::Template fireEffect;
  /// Shots of the current burst at levels 2 and 3.
  int shotBullets = 0;
  /// The last projectile launched and the last flash; empty once destroyed.
  eg::Ref<eg::GameObject> clone;
  eg::Ref<eg::GameObject> cloneEffect;

  void Start() override;
  void OnDestroy() override;

  /// One press of the shoot control: fires by the stored bullet level, or only rearms the
  /// burst (level 1: while the last projectile still flies).
  void Shooting();

 private:
  void Fire(const eg::Template& projectile, long vibrateMs);
};
