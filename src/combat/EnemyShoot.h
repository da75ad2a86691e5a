#pragma once
// An enemy's gun: one projectile in flight at a time, each fired 0.8 to 2 s (scaled) after the
// last one is gone. It sits at the tank's muzzle and turns with the tank. Disabling it (the
// freeze) stops every shot, one already being prepared too.

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

class EnemyShoot : public eg::Behaviour {
 public:
  /// The projectile, tagged "EnemyBullet", with a Bullet.
  eg::Template bullet;
  /// Muzzle flash, left where it was fired.
  eg::Template fireEffect;
  /// The last projectile fired and the last flash; empty once destroyed.
  eg::Ref<eg::GameObject> clone;
  eg::Ref<eg::GameObject> cloneEffect;
  /// A shot is being prepared.
  bool shot = false;

  /// Prepares the next shot once the last projectile is gone.
  void Update() override;

  /// Waits 0.8 to 2 s (one draw of the scene's generator), then fires unless the gun was
  /// disabled meanwhile; projectile and flash have no parent.
  eg::Routine WaitForShot();
};
