#pragma once
// The shield: the player tank cannot be hurt for the game controller's shieldTime seconds.
// A pick-up while the item shield runs gives points only; the running one keeps its end.

#include "items/PowerUpItem.h"

class ShieldItem : public PowerUpItem {
 public:
  /// Pick-up flash, under the player placement point.
  eg::Template shieldEffect;
  /// Blinks the crate in its last seconds (trigger "End").
  eg::Ref<eg::Animator> shieldEndTime;

 protected:
  [[nodiscard]] eg::Animator* EndTime() const override { return shieldEndTime.Get(); }
  void PickUp(GameController& gc) override;
};
