#pragma once
// A named set of scene objects of which one kind is shown at a time.
// Status: here for the design; the game does not use it (only its tests do).

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

struct Group {
  /// The objects of the set (content); entries whose object is gone are skipped.
  std::vector<eg::Ref<eg::GameObject>> enemyImagesObjects;

  /// Activates every object named `name` and deactivates every other one.
  void Show(std::string_view name) const;
};
