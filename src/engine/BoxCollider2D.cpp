/*
 * Supplies the collider base with one rectangle and rebuilds its shape whenever the offset or size
 * is set.
 */
#include "engine/BoxCollider2D.h"

namespace eg {

void BoxCollider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  RebuildShapes();
}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  RebuildShapes();
}

bool BoxCollider2D::SlotBox(int /*index*/, Box& box) const {
  box = {offset_, size_};
  return true;
}

}  // namespace eg
