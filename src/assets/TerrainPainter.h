#pragma once
// The battlefield: tiles (one 16 x 16 cell each), the eagle base and its ring pieces, the side
// walls and the four grounds under the tiles.

#include "assets/SpriteSet.h"

namespace content {

class TerrainPainter {
 public:
  /// Side of a tile in pixels (one 0.4-unit cell).
  static constexpr int kTile = 16;
  /// Side of a battlefield ground in pixels (24 cells).
  static constexpr int kGround = 24 * kTile;

  /// Adds the tiles, "base_eagle", "base_eagle_destroyed", "base_ring_brick",
  /// "base_ring_steel", "wall_side" and "background_0" to "background_3".
  static void AddAll(SpriteSet& set);
};

}  // namespace content
