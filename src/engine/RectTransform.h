#pragma once
// The rectangle of a UI object, beside its Transform. The Transform keeps the local position
// (of the pivot, relative to the parent's pivot), rotation and scale; this adds where the
// rectangle hangs in its parent's rectangle and how large it is:
//
//   anchor reference = the point of the parent's rect at lerp(anchorMin, anchorMax, pivot)
//   anchoredPosition = localPosition.xy − anchor reference
//   rect size        = parent size × (anchorMax − anchorMin) + sizeDelta
//   offsetMin / Max  = the lower-left / upper-right corner relative to the anchor corners
//
// So moving the Transform (a tween of its local position) and setting the anchored position
// are the same thing. Changing anchors, pivot or size keeps the anchored position of this
// rectangle and of every rectangle below it, so a child anchored to an edge follows the edge
// when its parent (or the canvas, on a screen change) resizes.
//
// Canvas units are the root canvas's own space (1280 × 720 reference units, origin at the
// centre); screen pixels have the origin at the bottom-left corner and y up.

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace eg {

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis : uint8_t { Horizontal, Vertical };

  /// Fractions of the parent's rect (0 = left / bottom edge, 1 = right / top edge).
  [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
  [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
  /// The point of the rect that the position refers to, as a fraction of its size.
  [[nodiscard]] Vector2 pivot() const { return pivot_; }
  /// Size beyond what the anchors span, in the parent's units.
  [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
  /// The pivot relative to the anchor reference point.
  [[nodiscard]] Vector2 anchoredPosition() const;
  [[nodiscard]] Vector2 offsetMin() const;
  [[nodiscard]] Vector2 offsetMax() const;
  /// The rectangle in its own space: the pivot is the origin, scale not applied.
  [[nodiscard]] Rect rect() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  /// Moves the Transform so the pivot sits at `v` from the anchor reference; z is kept.
  void SetAnchoredPosition(Vector2 v);
  /// Moves the lower-left corner, keeping the upper-right one.
  void SetOffsetMin(Vector2 v);
  /// Moves the upper-right corner, keeping the lower-left one.
  void SetOffsetMax(Vector2 v);
  /// Sets the full size along one axis, whatever the anchors span; the pivot stays.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle of the parent object, or nullptr when it has none (then the anchors refer
  /// to the parent's pivot and the parent size counts as zero).
  [[nodiscard]] RectTransform* parentRect() const;
  /// The top-most canvas above (or on) this object, or nullptr.
  [[nodiscard]] Canvas* canvas() const;

  /// A point of this rect's space (see rect()) in canvas units. Scales and rotations of every
  /// object between here and the canvas apply; the canvas's own transform does not.
  [[nodiscard]] Vector2 LocalToCanvas(Vector2 local) const;
  /// The inverse of LocalToCanvas.
  [[nodiscard]] Vector2 CanvasToLocal(Vector2 canvasPoint) const;
  /// The four corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<Vector2, 4> CanvasCorners() const;
  /// Bounds of the corners in canvas units.
  [[nodiscard]] Rect CanvasRect() const;
  /// Bounds of the corners in screen pixels of the scene's screen.
  [[nodiscard]] Rect ScreenRect() const;
  /// Whether a canvas point lies inside the (possibly turned or scaled) rectangle.
  [[nodiscard]] bool ContainsCanvasPoint(Vector2 canvasPoint) const;

 private:
  [[nodiscard]] Vector2 ParentSize() const;
  [[nodiscard]] Vector2 AnchorReference() const;
  [[nodiscard]] const Transform* CanvasTransform() const;
  // Runs `change` while keeping the anchored positions of this rect and all rects below.
  template <class Change>
  void KeepingPositions(Change&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace eg
