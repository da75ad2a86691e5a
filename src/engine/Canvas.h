#pragma once
// The root of a UI tree. Its space is the canvas space: 1280 × 720 reference units scaled with
// the screen to match its height, so the canvas is always 720 units high and 720 × aspect wide,
// with the origin at the screen's centre. One canvas unit is screen height / 720 pixels. A
// screen narrower than Screen::kMinLayoutAspect (a portrait window) gets the canvas of that
// shape, as wide as the screen, between bars above and below: every screen stays whole.
//
// The canvas drives its own RectTransform (size = the canvas size, pivot at the centre) and
// its Transform's scale (world units per canvas unit, so the canvas exactly covers the main
// camera's view when both sit at the origin). Graphics are drawn and hit in hierarchy order:
// parents before children, earlier siblings before later ones; canvases by sortingOrder.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Screen.h"

namespace eg {

class Graphic;

class Canvas : public Behaviour {
 public:
  static constexpr Vector2 kReferenceResolution{1280, 720};

  /// Canvases with a higher order draw on top and take the pointer first.
  int sortingOrder = 0;

  /// Pixels per canvas unit: the laid-out height / 720.
  [[nodiscard]] static float ScaleFactor(const Screen& screen);
  /// (720 × the laid-out aspect, 720).
  [[nodiscard]] static Vector2 SizeFor(const Screen& screen);
  /// Canvas units (origin at the centre) to screen pixels (origin at the bottom-left).
  [[nodiscard]] static Vector2 CanvasToScreen(const Screen& screen, Vector2 canvasPoint);
  [[nodiscard]] static Vector2 ScreenToCanvas(const Screen& screen, Vector2 screenPoint);

  /// Brings the canvas's rectangle and scale in line with the scene's screen; children keep
  /// their anchored positions, so edge-anchored rects follow the edges. Cheap when nothing
  /// changed. Runs when the canvas wakes and every frame; the renderer and the event system
  /// call it before they read positions.
  void Refresh();
  /// The laid-out size in canvas units.
  [[nodiscard]] Vector2 size() const;

  /// Appends the drawn graphics of this canvas in draw order (see Graphic::IsDrawn).
  void CollectGraphics(std::vector<Graphic*>& out) const;
  /// The enabled canvases of the scene that no other canvas contains, back to front.
  [[nodiscard]] static std::vector<Canvas*> RootCanvases(const Scene& scene);

  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }
};

}  // namespace eg
