#pragma once
// Delivers the pointer to the UI: once a frame (at the frame's end) it reads the scene's Input
// and sends press, drag and release to the handler under the top-most raycast target (see
// PointerHandler.h). The mouse or primary pointer counts while no touch is down; touches
// count one by one, all of them only while Input::multiTouchEnabled. Then the keys move and
// press the focus (see UiFocus.h).
//
// Every gesture that could click writes one trace record: "input.click" with the "widget" (the
// name of the object whose handler took the click), or "input.missed" when none did, with its
// "reason": "nothing" (no widget there), "blocked" ("under": the object that swallowed it),
// "not interactable" or "released elsewhere" (with the "widget" pressed).

#include <map>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneSystem.h"
#include "engine/UiFocus.h"

namespace eg {

class Component;
class Graphic;
class PointerHandler;
class Scene;

class UiEventSystem : public SceneSystem {
 public:
  explicit UiEventSystem(Scene& scene) : scene_(scene), focus_(scene, *this) {}

  /// The scene's event system, added when it has none.
  static UiEventSystem& Of(Scene& scene);

  /// The top-most graphic under a screen point that takes the pointer (raycast target, drawn,
  /// not under a non-blocking CanvasGroup), or nullptr; nullptr for a point off the screen.
  /// Refreshes the canvases first.
  [[nodiscard]] Graphic* Raycast(Vector2 screenPoint) const;
  /// The handler a press at a screen point would go to, with its component in `owner`, or null.
  PointerHandler* HandlerAt(Vector2 screenPoint, Component** owner) const {
    return HandlerFor(Raycast(screenPoint), owner);
  }
  /// The keyboard and gamepad focus.
  [[nodiscard]] UiFocus& focus() { return focus_; }
  [[nodiscard]] const UiFocus& focus() const { return focus_; }
  /// A press and release at once at a canvas point, as a tap would give; for tests and tools.
  void ClickAt(Vector2 canvasPoint);

  /// Dispatches this frame's pointer input.
  void FrameEnd(float dt) override;

 private:
  struct Gesture {
    Ref<Component> owner;  // the handler's component, to see that it still exists
    PointerHandler* handler = nullptr;
    Vector2 pressCanvas;
    Vector2 lastScreen;
  };

  void Press(int id, Vector2 screenPoint);
  void Drag(int id, Vector2 screenPoint);
  void Release(int id, Vector2 screenPoint, bool canClick);
  /// The handler for a gesture starting on `g`, with its component, or null.
  static PointerHandler* HandlerFor(Graphic* g, Component** owner);
  /// Writes the click or miss of a gesture released over `over` (null: elsewhere).
  void TraceRelease(const Gesture& g, Component* over) const;

  Scene& scene_;
  UiFocus focus_;
  std::map<int, Gesture> gestures_;
};

}  // namespace eg
