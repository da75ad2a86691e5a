#pragma once
// The bonus mark of an enemy tank: a marked tank flashes pale blue and leaves a power-up crate
// when the player destroys it. Sits on the enemy tank's root; the body sprite is the child
// "Tank" and the glow the child EnemyTankLayout::kGlow.

#include "engine/Behaviour.h"

namespace eg {
class SpriteRenderer;
}

class BonusTank : public eg::Behaviour {
 public:
  BonusTank();

  /// Marks the tank, fades the glow in over 0.3 s and toggles the body between white and pale
  /// blue every 0.3 s of scaled time until the tank is gone. Call it once per tank: a second
  /// call adds a second toggle that cancels the first.
  void MakeBonusTank();
  [[nodiscard]] bool IsBonusTankCheck() const { return bonusTank; }

 private:
  void InitBonusEffect();
  void Blink();

  eg::Ref<eg::SpriteRenderer> body;
  bool bonusTank = false;
};
