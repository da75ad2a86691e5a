#pragma once
// The freeze: enemy tanks stop moving and firing for 8 s and none is spawned meanwhile. The
// crate only raises the game-wide flag and has the game controller lower it; the tanks and the
// spawning react to the flag themselves. A pick-up during a freeze gives points only.

#include "items/PowerUpItem.h"

class FreezeItem : public PowerUpItem {
 public:
  /// Pick-up flash, under the player placement point.
  eg::Template freezeEffect;
  /// Frost over the field, created at the world origin; its copies are named
  /// "Freeze_Effect(Clone)" so the level clean-up finds them.
  eg::Template freezeEffect2;
  /// Blinks the crate in its last seconds (trigger "End").
  eg::Ref<eg::Animator> freezeEndTime;

 protected:
  [[nodiscard]] eg::Animator* EndTime() const override { return freezeEndTime.Get(); }
  void PickUp(GameController& gc) override;
};
