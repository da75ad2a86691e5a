#pragma once
// One wall piece of the ring around the base: brick that any projectile breaks, or, for 20 s
// after a shovel, steel that blinks back to brick in its last five seconds.

#include <string>

#include "engine/Behaviour.h"

class BaseProtector : public eg::Behaviour {
 public:
  /// Sprite names of the two looks.
  std::string steelMaterial = "base_ring_steel";
  std::string brickMaterial = "base_ring_brick";
  /// Projectiles do not break the piece.
  bool isUnbreakable = false;

  void OnCollisionEnter2D(const eg::Collision2D& collision) override;

  /// Starts the 20-second steel period of this piece.
  void ActivateSpadePower();

 private:
  eg::Routine SpadePowerUpActivated();
  eg::Routine ChangeEagleWallToSteel();
  void ChangeEagleWallToBrick();
  void Show(const std::string& sprite);
};
