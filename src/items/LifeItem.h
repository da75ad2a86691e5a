#pragma once
// The life: one more life, shown on the HUD at once. Lives have no upper limit.

#include "items/PowerUpItem.h"

class LifeItem : public PowerUpItem {
 public:
  /// Pick-up flash, under the player placement point.
  eg::Template lifeEffect;
  /// Second effect at the crate's place.
  eg::Template lifeEffect2;
  /// Blinks the crate in its last seconds (trigger "End").
  eg::Ref<eg::Animator> lifeTime;

 protected:
  [[nodiscard]] eg::Animator* EndTime() const override { return lifeTime.Get(); }
  void PickUp(GameController& gc) override;
};
