#pragma once
// A box collider: one rectangle of `size` centred at `offset` in the object's frame.

#include "engine/Collider2D.h"

namespace eg {

class BoxCollider2D : public Collider2D {
 public:
  /// Centre in the object's frame, before scaling.
  [[nodiscard]] Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  /// Width and height before scaling; 1 × 1 by default. A side below 0.001 after scaling
  /// gives no shape (logged).
  [[nodiscard]] Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  [[nodiscard]] int ShapeSlots() const override { return 1; }
  [[nodiscard]] bool SlotBox(int index, Box& box) const override;

 private:
  Vector2 offset_;
  Vector2 size_{1, 1};
};

}  // namespace eg
