#pragma once
// One point of a solid contact, as the receiver of the contact sees it.

#include "engine/Math.h"

namespace eg {

struct ContactPoint2D {
  /// World position, midway between the two surfaces.
  Vector2 point;
  /// Unit normal that points from the other collider's surface toward the receiver.
  Vector2 normal;
  /// Distance between the surfaces along the normal; negative while they overlap.
  float separation = 0;
  /// Which shape of the other collider was touched: always 0 for a box; for a tile layer the
  /// cell is TileLayer::CellOfShape(otherShape).
  int otherShape = 0;
};

}  // namespace eg
