#pragma once
// The eagle. Any projectile that reaches it, the player's own included, ends the game; the
// fallen eagle stays on the field as a ruin until the level's furniture is cleared.

#include <string>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

class Base : public eg::Behaviour {
 public:
  /// Explosion shown where the base falls.
  eg::Template baseExplode;
  /// Atlas sprite the base shows once it has fallen.
  std::string ruin;

  /// The first projectile (tags "Bullet", "Bullet2", "Bullet3", "EnemyBullet") plays
  /// "explode", shakes the camera, vibrates 40 ms when vibration is on, shows baseExplode and
  /// the ruin, and sets the game over; later hits do nothing. Without a game controller only
  /// the explosion and the ruin happen.
  void OnCollisionEnter2D(const eg::Collision2D& collision) override;

 private:
  // Two projectiles in one step must end the game once.
  bool destroyed = false;
};
