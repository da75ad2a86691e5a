#pragma once
// The tanks: the player's three bodies (one per bullet level, each visibly stronger) and the
// four enemy kinds, each with two tread frames. 32 x 32 pixels (0.8 world units), facing up.

#include "assets/SpriteSet.h"

namespace content {

class TankPainter {
 public:
  /// Side of a tank sprite in pixels.
  static constexpr int kSize = 32;

  /// Adds "player_lv<1..3>_<0..1>" and "enemy_<1..4>_<0..1>" (the last number is the tread
  /// frame).
  static void AddAll(SpriteSet& set);
};

}  // namespace content
