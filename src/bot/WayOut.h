#pragma once
// The way out of a pocket: ground that only the second player's way joins to the field. The
// bot's steering makes for firing lines and never looks for a path, so a tank in the pocket
// would stay there; it drives this way first. Levels without the way, or with it still water
// (one player), have no pocket.

#include <optional>

#include "engine/Math.h"

class WayOut {
 public:
  /// The unit step (along x or y) that takes a tank at `me` on toward the field, or nothing
  /// when it stands on the field already, or no way leads there.
  [[nodiscard]] static std::optional<eg::Vector2> Step(eg::Vector2 me);
};
