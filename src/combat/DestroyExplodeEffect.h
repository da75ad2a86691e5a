#pragma once
// Removes an effect object (explosion, flash, popup) a while after it first shows.

#include "engine/Behaviour.h"

class DestroyExplodeEffect : public eg::Behaviour {
 public:
  /// Seconds the object lives after it first becomes active.
  float time = 1;

  void Start() override;
};
