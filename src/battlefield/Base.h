#pragma once
// The eagle. Any projectile that reaches it, the player's own included, ends the game.

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

class Base : public eg::Behaviour {
 public:
  /// Explosion shown where the base falls.
  eg::Template baseExplode;

  void OnCollisionEnter2D(const eg::Collision2D& collision) override;

 private:
  // Two projectiles in one step must end the game once.
  bool destroyed = false;
};
