#pragma once
// Lays the level buttons of a page out on their panel in rows, in the order they were built.
// Buttons on their way out (destroyed this step) give up their place at once.

#include "engine/Behaviour.h"
#include "engine/Math.h"

class LevelPanelLayout : public eg::Behaviour {
 public:
  /// Buttons per row; rows run down from the top, centred on the panel. Below 1 nothing is
  /// arranged.
  int columns = 3;
  /// From one button's centre to the next, in canvas units.
  eg::Vector2 spacing{110, 110};

  /// Places the children; also run every frame.
  void Arrange();
  void Update() override { Arrange(); }
};
