#pragma once
// The first collider a line cast meets.

#include "engine/Math.h"

namespace eg {

class Collider2D;

struct RaycastHit2D {
  /// The collider hit; nullptr when the cast hit nothing.
  Collider2D* collider = nullptr;
  /// Where the line meets the collider's surface (the start when it starts inside).
  Vector2 point;
  /// The surface normal there; the reverse of the cast's direction when it starts inside.
  Vector2 normal;
  /// Position of the hit along the line, 0 at the start and 1 at the end.
  float fraction = 0;
  /// Distance from the start to the hit, in world units.
  float distance = 0;
  /// Which shape of the collider was hit (see ContactPoint2D::otherShape).
  int shape = 0;

  [[nodiscard]] explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eg
