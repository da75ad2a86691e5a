/*
 * Turns pointer events into a stick vector and a matching handle position. OnPointerDown decides
 * whether the drag counts, OnDrag computes the values, and OnPointerUp ends the drag and zeroes
 * them.
 */
#include "engine/Joystick.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace eg {

void Joystick::Awake() {
  if (handle) return;
  for (Transform* child : transform().children())
    if (auto* r = child->gameObject().GetComponent<RectTransform>()) {
      handle = r;
      break;
    }
}

void Joystick::ResetInput() {
  input_ = {};
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({});
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  // Decided once per press; a group changing mid-drag does not stop the drag.
  dragging_ = CanvasGroup::StateFor(transform()).interactable;
  if (dragging_) OnDrag(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (!dragging_) return;
  const RectTransform* area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  const Rect r = area->rect();
  const Vector2 radius = r.size() / 2;
  const Vector2 d = area->CanvasToLocal(e.canvasPosition) - r.center();
  // An axis without size reads 0 instead of dividing by zero.
  Vector2 v{radius.x > 0 ? d.x / radius.x : 0, radius.y > 0 ? d.y / radius.y : 0};
  // With radius 100, an offset of (300, 400) gives (3, 4), cut to (0.6, 0.8).
  if (v.magnitude() > 1) v = v.normalized();
  input_ = v;
  if (RectTransform* h = handle.Get())
    h->SetAnchoredPosition({v.x * radius.x * handleRange, v.y * radius.y * handleRange});
}

void Joystick::OnPointerUp(const PointerEvent& /*e*/) {
  dragging_ = false;
  ResetInput();
}

}  // namespace eg
