/*
 * Turns pointer events into a pressed flag, a tint and click callbacks. The tint is worked out
 * again every frame as well as on events, because interactable or a canvas group above can change
 * without telling the button.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"

namespace eg {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ShowState();
}

bool Button::IsInteractable() const {
  return interactable && groups_.StateFor(transform()).interactable;
}

bool Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  auto callbacks = onClick;  // a callback may change the list
  for (auto& callback : callbacks)
    if (callback) callback();
  return true;
}

void Button::OnDisable() {
  // Cleared here so that a button disabled while held does not come back looking pressed.
  pressed_ = false;
  ShowState();
}

void Button::Update() {
  ShowState();
}

void Button::ShowState() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  // The disabled colour wins over the pressed one.
  if (!IsInteractable())
    g->tint = disabledColor;
  else
    g->tint = pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent& /*e*/) {
  pressed_ = IsInteractable();
  ShowState();
}

void Button::OnPointerUp(const PointerEvent& /*e*/) {
  pressed_ = false;
  ShowState();
}

void Button::OnPointerClick(const PointerEvent& /*e*/) {
  Click();
}

}  // namespace eg
