#pragma once
// The second player's fire control (Enter, Right Ctrl or the second gamepad's A): during a
// battle its first press brings player 2 in, later presses fire player 2's gun.

#include "engine/Behaviour.h"

class SecondPlayerControls : public eg::Behaviour {
 public:
  void Update() override;

  /// A battle is on in `scene`: a game in play with the battle controls live (not paused, not
  /// between levels).
  [[nodiscard]] static bool BattleOn(const eg::Scene& scene);
};
