#pragma once
// The bonus mark of an enemy tank: a marked tank flashes pale blue and leaves a power-up crate
// when the player destroys it.

#include "engine/Behaviour.h"

namespace eg {
class SpriteRenderer;
}

class BonusTank : public eg::Behaviour {
 public:
  BonusTank();

  /// Marks the tank and starts its flashing and glow.
  void MakeBonusTank();
  [[nodiscard]] bool IsBonusTankCheck() const { return bonusTank; }

 private:
  void InitBonusEffect();
  void Blink();

  eg::Ref<eg::SpriteRenderer> body;
  bool bonusTank = false;
};
