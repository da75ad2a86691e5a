#pragma once
// Spins its object clockwise at 90 degrees per second of scaled time.

#include "engine/Behaviour.h"

class AutoRotate : public eg::Behaviour {
 public:
  void Update() override;
};
