#pragma once
// One wall piece of the ring around the base: brick that any projectile breaks, or, for 20 s
// after a shovel, steel that blinks back to brick in its last five seconds (0.5 s brick, 0.5 s
// steel, five times; still unbreakable while it blinks). Seconds of scaled time.

#include <string>

#include "engine/Behaviour.h"

class BaseProtector : public eg::Behaviour {
 public:
  /// Atlas sprite names of the two looks.
  std::string steelMaterial = "base_ring_steel";
  std::string brickMaterial = "base_ring_brick";
  /// Projectiles do not break the piece.
  bool isUnbreakable = false;

  /// A projectile (the base's four bullet tags) removes the piece at the end of the step
  /// unless it is unbreakable.
  void OnCollisionEnter2D(const eg::Collision2D& collision) override;

  /// Starts the 20-second steel period of this piece. At its end the piece is brick again
  /// and the game controller's isProtected is cleared. A second call while steel runs a
  /// second period beside the first, which still ends the steel at its own 20 s; the shovel
  /// never does that, as it steels a fresh ring.
  void ActivateSpadePower();

 private:
  eg::Routine SpadePowerUpActivated();
  eg::Routine ChangeEagleWallToSteel();
  void ChangeEagleWallToBrick();
  void Show(const std::string& sprite);
};
