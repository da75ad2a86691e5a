#pragma once
// The level-3 projectile: a Bullet that always sounds an explosion and cuts steel as well as
// brick.

#include "combat/Bullet.h"

class Bullet_Lv3 : public Bullet {
 public:
  /// Debris where steel tiles were cut.
  eg::Template steelExplodeEffect;

 protected:
  void PlayImpactSound() const override;
  void CutTiles(const eg::Collision2D& collision) override;
};
