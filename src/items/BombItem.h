#pragma once
// The bomb: every enemy tank on the field explodes at once. The tanks it takes leave the
// counters here, score nothing of their own and drop no crate.

#include <vector>

#include "items/PowerUpItem.h"

class BombItem : public PowerUpItem {
 public:
  /// Pick-up flash, under the player placement point.
  eg::Template bombEffect;
  /// Blast at the crate's place.
  eg::Template bombEffect2;
  /// The enemy tanks found at the last pick-up.
  std::vector<eg::Ref<eg::GameObject>> enemyTanks;
  /// Blinks the crate in its last seconds (trigger "End").
  eg::Ref<eg::Animator> bombEndTime;

 protected:
  [[nodiscard]] eg::Animator* EndTime() const override { return bombEndTime.Get(); }
  void PickUp(GameController& gc) override;

 private:
  /// Removes every tank in enemyTanks with an explosion and a scorch mark.
  void BlowUpTanks(const GameController& gc);
};
