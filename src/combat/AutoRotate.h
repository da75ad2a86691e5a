#pragma once
// Spins its object clockwise at 90 degrees per second of scaled time.

#include "engine/Behaviour.h"

class AutoRotate : public eg::Behaviour {
 public:
  /// Turns the local rotation about z; stands still while the game is paused.
  void Update() override;
};
