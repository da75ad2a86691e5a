/*
 * Sizes a canvas to the screen, converts points between canvas units and pixels, and gathers the
 * graphics under it. The canvas height is fixed and its width follows the screen's aspect, so one
 * scale factor serves both axes. RootCanvases gives the canvases in sorting order, and
 * CollectGraphics gives one canvas's graphics with parents ahead of their children.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <functional>

#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TypeMemo.h"

namespace eg {
namespace {

constexpr float kReferenceHeight = Canvas::kReferenceResolution.y;

void Collect(const Transform& t, std::vector<Graphic*>& out) {
  const GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  // Every component under every canvas, every frame: its type is tested once per type.
  thread_local TypeMemo<bool> graphics;
  for (const auto& c : go.components()) {
    if (!graphics.Of(*c, [](const Component& k) { return dynamic_cast<const Graphic*>(&k); }))
      continue;
    // The memo has confirmed the type, so the static_cast is valid. A disabled graphic is left
    // out, but its children are still visited.
    auto* g = static_cast<Graphic*>(c.get());
    if (g->enabled && g->rectTransform()) out.push_back(g);
  }
  for (Transform* child : t.children()) Collect(*child, out);
}

}  // namespace

float Canvas::ScaleFactor(const Screen& screen) {
  // The minimum of 1 keeps the factor above zero for a minimised window, as ScreenToCanvas divides
  // by it.
  return std::max(screen.layoutHeight(), 1.0f) / kReferenceHeight;
}

Vector2 Canvas::SizeFor(const Screen& screen) {
  return {kReferenceHeight * screen.layoutAspect(), kReferenceHeight};
}

Vector2 Canvas::CanvasToScreen(const Screen& screen, Vector2 p) {
  const float k = ScaleFactor(screen);
  // Canvas points count from the centre, pixels from the corner: with k = 0.5 and a width of 800,
  // x = 100 lands on pixel 450.
  return {p.x * k + static_cast<float>(screen.width) / 2,
          p.y * k + static_cast<float>(screen.height) / 2};
}

Vector2 Canvas::ScreenToCanvas(const Screen& screen, Vector2 p) {
  const float k = ScaleFactor(screen);
  return {(p.x - static_cast<float>(screen.width) / 2) / k,
          (p.y - static_cast<float>(screen.height) / 2) / k};
}

void Canvas::Refresh() {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) rt = &gameObject().AddComponent<RectTransform>();
  const Vector2 wanted = SizeFor(scene().screen);
  if (rt->sizeDelta() == wanted && rt->pivot() == Vector2(0.5f, 0.5f)) return;
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(wanted);
  // World units per canvas unit: the camera's view height over the canvas height.
  const Camera* camera = scene().FindObjectOfType<Camera>();
  // Without a camera, the default size of a fresh Camera is used.
  const float halfHeight = camera ? camera->orthographicSize : Camera{}.orthographicSize;
  const float k = 2 * halfHeight / kReferenceHeight;
  transform().SetLocalScale({k, k, 1});
}

Vector2 Canvas::size() const {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->sizeDelta() : SizeFor(scene().screen);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
  // Collect tests only activeSelf from here down, so inactive ancestors have to be ruled out
  // first.
  if (!gameObject().activeInHierarchy()) return;
  Collect(transform(), out);
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
  std::vector<Canvas*> out;
  std::function<void(const Transform&)> walk = [&](const Transform& t) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled()) {
      out.push_back(c);
      // The walk ends at an enabled canvas, so canvases nested in it are not listed. A disabled
      // one does not end it, and an enabled canvas below can still count as a root.
      return;
    }
    for (Transform* child : t.children()) walk(*child);
  };
  for (Transform* root : scene.roots()) walk(*root);
  // The stable sort keeps canvases of equal sortingOrder in hierarchy order.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

}  // namespace eg
