#pragma once
// A popup (points, a damage number) that rises from where it appears and fades away.

#include "engine/Behaviour.h"

class RiseAndFade : public eg::Behaviour {
 public:
  /// World units it rises, along its parent's y.
  float rise = 0.6f;
  /// Seconds of scaled time until it is gone; its sprite and world text fade to 0 meanwhile.
  float seconds = 0.8f;

  /// Starts from the place the copy was put at, not the place its template was built at.
  void Start() override;
};
