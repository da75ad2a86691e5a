#pragma once
// Delivers the pointer to the UI: once a frame (at the frame's end) it reads the scene's Input
// and sends press, drag and release to the handler under the top-most raycast target (see
// PointerHandler.h). The mouse or primary pointer counts while no touch is down; touches
// count one by one, all of them only while Input::multiTouchEnabled.

#include <map>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneSystem.h"

namespace eg {

class Component;
class Graphic;
class PointerHandler;
class Scene;

class UiEventSystem : public SceneSystem {
 public:
  explicit UiEventSystem(Scene& scene) : scene_(scene) {}

  /// The top-most graphic under a screen point that takes the pointer (raycast target, drawn,
  /// not under a non-blocking CanvasGroup), or nullptr. Refreshes the canvases first.
  [[nodiscard]] Graphic* Raycast(Vector2 screenPoint) const;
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

  Scene& scene_;
  std::map<int, Gesture> gestures_;
};

}  // namespace eg
