#pragma once
// The upgrade: the stored bullet level rises by one, up to 3, and the player tank shows the
// body of the new level. At level 3 the crate still plays the level-3 sound and shows body 4.
// Bodies are children of the player tank by index (0 level 1, 3 level 2, 4 level 3); a tank
// with fewer children shows what it has.

#include "items/PowerUpItem.h"

class UpgradeItem : public PowerUpItem {
 public:
  /// Pick-up flash, under the player placement point.
  eg::Template upgradeEffect;
  /// Aura that rides on the player tank.
  eg::Template upgradeEffect2;
  /// Burst at the player tank, turned -90 degrees about x.
  eg::Template upgradeEffect3;
  /// Blinks the crate in its last seconds (trigger "End").
  eg::Ref<eg::Animator> upgradeEndTime;

 protected:
  [[nodiscard]] eg::Animator* EndTime() const override { return upgradeEndTime.Get(); }
  void PickUp(GameController& gc) override;

 private:
  /// Shows the body of bullet level 2 or 3 with its sound and log line.
  void ShowBody(PlayerSeat& seat, int level);
};
