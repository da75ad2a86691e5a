#pragma once
// Draws one sprite of the art atlas at its object's world pose. Plain data: the renderer reads
// it each frame, tweens and animators write it.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eg {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite_, int sortingOrder_ = 0)
      : sprite(std::move(sprite_)), sortingOrder(sortingOrder_) {}

  /// Name of the sprite in the art atlas; empty draws nothing.
  std::string sprite;
  /// Multiplies the sprite's pixels; alpha 0 is invisible.
  Color color = Color::white();
  /// Drawn only while enabled and the object is active in the hierarchy.
  bool enabled = true;
  /// Higher orders draw on top; equal orders draw in hierarchy order (later objects on top).
  int sortingOrder = 0;
  /// Mirror the sprite about its vertical / horizontal centre line.
  bool flipX = false;
  bool flipY = false;
};

}  // namespace eg
