#pragma once
// The interface of components that react to the pointer (Button, Joystick). The event system
// sends one gesture to one handler: the first enabled handler on the top-most raycast target
// under the press or on its ancestors. Drags and the release go to that handler wherever the
// pointer moves; a click follows when the release is over the same handler.

#include "engine/Math.h"

namespace eg {

struct PointerEvent {
  /// -1 for the mouse or the primary pointer, else the touch id.
  int pointerId = -1;
  /// Where the pointer is now, in screen pixels (bottom-left origin).
  Vector2 screenPosition;
  /// The same point in canvas units.
  Vector2 canvasPosition;
  /// Where the gesture began, in canvas units.
  Vector2 pressCanvasPosition;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  /// The pointer moved while pressed (sent even when it left the handler's rect).
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  /// Released over the handler that took the press.
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
};

}  // namespace eg
