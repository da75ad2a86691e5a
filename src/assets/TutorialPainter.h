#pragma once
// The tutorial's pictures: two small battle scenes per power-up page, made of the game's own
// sprites so they look like the game. Needs the tank, terrain, effect, item and screen sprites
// in the set first.

#include "assets/SpriteSet.h"

namespace content {

class TutorialPainter {
 public:
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 80;

  /// Adds "tutorial_0" to "tutorial_11", in page order (bomb, freeze, life, shield, shovel,
  /// upgrade; two pictures each).
  static void AddAll(SpriteSet& set);
};

}  // namespace content
