#pragma once
// The shovel: a shovel flies to the base, and where it lands the wall ring, gaps and all, is
// replaced by a fresh one whose pieces turn to steel for their spade period. A pick-up while
// the ring is steel gives points only.

#include <vector>

#include "items/PowerUpItem.h"

class ShovelItem : public PowerUpItem {
 public:
  /// Seconds the flying shovel takes to reach the base.
  static constexpr float kFlightSeconds = 0.85f;
  /// Where the flying shovel lands and where the burst goes off, world units.
  static constexpr eg::Vector3 kLandingPoint{0, -4, 0};
  static constexpr eg::Vector3 kBurstPoint{0, -4.25f, 0};

  /// Pick-up flash, under the player placement point.
  eg::Template ShovelEffect;
  /// The shovel that flies to the base.
  eg::Template flyShovelEffect;
  /// Blinks the crate in its last seconds (trigger "End").
  eg::Ref<eg::Animator> shovelEndTime;
  /// The ring pieces (tag "Base_Protector") made steel by the last renewal.
  std::vector<eg::Ref<eg::GameObject>> listBaseProtector;
  /// The flying shovel of the last pick-up.
  eg::Ref<eg::GameObject> cloneShovelEffect;

  /// Replaces the ring once the shovel has landed (0.86 s after the pick-up) and starts the
  /// pieces' spade power 0.02 s later, then sets the game controller's isProtected.
  /// Without a game controller the ring stays as it is (logged).
  eg::Routine waitForFadeOutEffect();

 protected:
  [[nodiscard]] eg::Animator* EndTime() const override { return shovelEndTime.Get(); }
  void PickUp(GameController& gc) override;
  /// A renewal under way keeps the crate until the ring is steel.
  [[nodiscard]] bool Busy() const override { return renewals > 0; }

 private:
  int renewals = 0;
};
