#pragma once
// The on-screen steering stick. Its own RectTransform is the area and the ring: a press or drag
// at a point sets the values to that point's offset from the centre over the radius (half the
// rect's size on each axis), limited to the unit circle, and moves the handle (a child rect
// anchored at the centre) to match. Releasing recentres it. Ignores presses while a
// CanvasGroup above is not interactable.

#include "engine/Behaviour.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"

namespace eg {

class Joystick : public Behaviour, public PointerHandler {
 public:
  /// The knob; empty: the first child with a RectTransform, found on waking.
  Ref<RectTransform> handle;
  /// How far the handle travels at full deflection, as a fraction of the radius.
  float handleRange = 1;

  /// Left −1 to right 1.
  [[nodiscard]] float Horizontal() const { return input_.x; }
  /// Down −1 to up 1.
  [[nodiscard]] float Vertical() const { return input_.y; }
  [[nodiscard]] Vector2 Direction() const { return input_; }
  /// Zeroes the values and recentres the handle; a drag still going on sets them again.
  void ResetInput();

  void Awake() override;
  void OnDisable() override { ResetInput(); }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 private:
  Vector2 input_;
  bool dragging_ = false;
};

}  // namespace eg
