#pragma once
// A pressable UI button. Its target graphic (by default the Graphic on its object) shows the
// state: pressed and disabled tints multiply into the drawn colour. A click runs the onClick
// callbacks when the button is interactable and every CanvasGroup above it is interactable.

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/PointerHandler.h"

namespace eg {

class Button : public Behaviour, public PointerHandler {
 public:
  /// False: presses are caught but do nothing, and the disabled tint shows.
  bool interactable = true;
  /// Run in order on each click. A callback may add callbacks; they run from the next click.
  std::vector<std::function<void()>> onClick;
  /// The graphic that shows the state; empty: the Graphic on this object, found on waking.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void AddListener(std::function<void()> callback) { onClick.push_back(std::move(callback)); }
  /// interactable, and every CanvasGroup above lets it interact.
  [[nodiscard]] bool IsInteractable() const;
  /// Held down by a pointer right now.
  [[nodiscard]] bool pressed() const { return pressed_; }
  /// Clicks it as a pointer would, without the hit test: runs onClick when the button is
  /// active, enabled and interactable. Returns whether it ran.
  bool Click();

  void Awake() override;
  void OnDisable() override;
  /// Shows the state on the target graphic.
  void Update() override;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void ShowState();
  bool pressed_ = false;
  mutable CanvasGroup::Chain groups_;
};

}  // namespace eg
