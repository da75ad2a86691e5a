#pragma once
// Removes an effect object (explosion, flash, popup) a while after it first shows.

#include "engine/Behaviour.h"

class DestroyExplodeEffect : public eg::Behaviour {
 public:
  /// Seconds of scaled time the object lives after it first becomes active; 0 removes it at
  /// the end of that step.
  float time = 1;

  void Start() override;
};
