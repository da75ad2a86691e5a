#pragma once
// Battle effects and small world sprites: projectiles, explosions, craters, debris, the spawn
// and appearance effects, muzzle flash, shield, bonus glow, frost, fireworks, smoke, the
// airplane and the enemy health bar.

#include "assets/SpriteSet.h"

namespace content {

class EffectPainter {
 public:
  /// Adds every sprite named above (see ArtAtlas.h for the names and frame counts).
  static void AddAll(SpriteSet& set);
};

}  // namespace content
