/*
 * Turns the frame's mouse or touch input into calls on pointer handlers. FrameEnd sorts the input
 * into Press, Drag and Release; Press finds the graphic under the point and the handler on it or
 * an ancestor, and stores that handler in gestures_ under the pointer's id for the later calls. A
 * gesture thus stays with the handler it started on, wherever the pointer goes, and a click needs
 * the release to land on that same handler. Handlers may destroy widgets, so Drag and Release test
 * the owner before using the handler.
 */
#include "engine/UiEventSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace eg {
namespace {

constexpr int kMouse = -1;
constexpr int kSynthetic = -2;

}  // namespace

UiEventSystem& UiEventSystem::Of(Scene& scene) {
  if (auto* events = scene.GetSystem<UiEventSystem>()) return *events;
  return scene.AddSystem<UiEventSystem>(scene);
}

Graphic* UiEventSystem::Raycast(Vector2 screenPoint) const {
  // Nothing beyond the screen's edge is there to touch, whatever is parked out there.
  if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x >= scene_.screen.width ||
      screenPoint.y >= scene_.screen.height)
    return nullptr;
  const Vector2 p = Canvas::ScreenToCanvas(scene_.screen, screenPoint);
  // Nor in the bars above and below a letterboxed picture, which hide what is parked there.
  if (std::abs(p.y) > Canvas::kReferenceResolution.y / 2) return nullptr;
  const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene_);
  std::vector<Graphic*> graphics;
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    (*c)->Refresh();
    graphics.clear();
    (*c)->CollectGraphics(graphics);
    // Walked backwards like the canvases, so the last graphic collected is tried first; one that
    // fails a test is passed over and the search goes on behind it.
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic* graphic = *g;
      if (!graphic->raycastTarget) continue;
      if (!graphic->rectTransform()->ContainsCanvasPoint(p)) continue;
      if (!CanvasGroup::StateFor(graphic->transform()).blocksRaycasts) continue;
      return graphic;
    }
  }
  return nullptr;
}

PointerHandler* UiEventSystem::HandlerFor(Graphic* g, Component** owner) {
  if (!g) return nullptr;
  for (const Transform* t = &g->transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h) continue;
      // A disabled behaviour is skipped and the search goes on up the parents, while a handler
      // that is no Behaviour is taken as it is.
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      *owner = c.get();
      return h;
    }
  return nullptr;
}

void UiEventSystem::Press(int id, Vector2 screenPoint) {
  gestures_.erase(id);
  if (id != kSynthetic) focus_.Clear();
  Component* owner = nullptr;
  Graphic* hit = Raycast(screenPoint);
  PointerHandler* handler = HandlerFor(hit, &owner);
  const Vector2 canvasPoint = Canvas::ScreenToCanvas(scene_.screen, screenPoint);
  if (!handler) {  // nothing, or a blocker that swallows the press
    Trace::Json miss{{"reason", hit ? "blocked" : "nothing"}};
    if (hit) miss["under"] = hit->gameObject().name;
    miss["at"] = {canvasPoint.x, canvasPoint.y};
    scene_.trace.Record("input.missed", miss);
    return;
  }
  gestures_[id] = {owner, handler, canvasPoint, screenPoint};
  handler->OnPointerDown({id, screenPoint, canvasPoint, canvasPoint});
}

void UiEventSystem::Drag(int id, Vector2 screenPoint) {
  auto it = gestures_.find(id);
  if (it == gestures_.end()) return;
  Gesture& g = it->second;
  if (!g.owner) {
    gestures_.erase(it);
    return;
  }
  // lastScreen starts at the press point, so the Drag that FrameEnd sends right after a mouse
  // Press, at the same position, does not reach OnDrag.
  if (screenPoint == g.lastScreen) return;
  g.lastScreen = screenPoint;
  g.handler->OnDrag(
      {id, screenPoint, Canvas::ScreenToCanvas(scene_.screen, screenPoint), g.pressCanvas});
}

void UiEventSystem::Release(int id, Vector2 screenPoint, bool canClick) {
  auto it = gestures_.find(id);
  if (it == gestures_.end()) return;
  Gesture g = it->second;
  // Taken out before the callbacks, which may start or end gestures and change the map; g is a
  // copy for the same reason.
  gestures_.erase(it);
  if (!g.owner) return;
  const PointerEvent e{id, screenPoint, Canvas::ScreenToCanvas(scene_.screen, screenPoint),
                       g.pressCanvas};
  g.handler->OnPointerUp(e);
  if (!canClick || !g.owner) return;
  Component* owner = nullptr;
  const bool over = HandlerFor(Raycast(screenPoint), &owner) == g.handler && owner == g.owner.Get();
  // Recorded before OnPointerClick, because the click may destroy the widget whose name the record
  // needs.
  TraceRelease(g, over ? owner : nullptr);
  if (over) g.handler->OnPointerClick(e);
}

void UiEventSystem::TraceRelease(const Gesture& g, Component* over) const {
  const std::string& widget = g.owner->gameObject().name;
  if (!over) {
    scene_.trace.Record("input.missed", {{"reason", "released elsewhere"}, {"widget", widget}});
    return;
  }
  // A button that will not act has not taken the click, though it caught the pointer.
  if (auto* button = dynamic_cast<Button*>(over);
      button && !(button->isActiveAndEnabled() && button->IsInteractable())) {
    scene_.trace.Record("input.missed", {{"reason", "not interactable"}, {"widget", widget}});
    return;
  }
  scene_.trace.Record("input.click", {{"widget", widget}});
}

void UiEventSystem::ClickAt(Vector2 canvasPoint) {
  // Goes through the same hit test as a real press, so a covered widget is not clicked; when Press
  // finds no handler, Release finds no gesture and does nothing.
  const Vector2 s = Canvas::CanvasToScreen(scene_.screen, canvasPoint);
  Press(kSynthetic, s);
  Release(kSynthetic, s, true);
}

void UiEventSystem::FrameEnd(float /*dt*/) {
  const Input& in = scene_.input;
  std::vector<int> held;  // pointers still down after this frame
  if (in.touches.empty()) {
    const Input::Pointer& p = in.pointer;
    // Press, Drag, Release in this order lets a press and release that fall in one frame still
    // make a click.
    if (p.pressedThisFrame) Press(kMouse, p.position);
    if (p.down) {
      Drag(kMouse, p.position);
      held.push_back(kMouse);
    }
    if (p.releasedThisFrame) Release(kMouse, p.position, true);
  } else {
    // touches is not empty here, so index 0 exists. With multi-touch off the other touches are not
    // read, and a gesture one of them held is let go below.
    const size_t count = in.multiTouchEnabled ? in.touches.size() : 1;
    for (size_t i = 0; i < count; ++i) {
      const Input::Touch& t = in.touches[i];
      switch (t.phase) {
        case TouchPhase::Began:
          Press(t.id, t.position);
          held.push_back(t.id);
          break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
          Drag(t.id, t.position);
          held.push_back(t.id);
          break;
        case TouchPhase::Ended:
          Release(t.id, t.position, true);
          break;
        case TouchPhase::Canceled:
          Release(t.id, t.position, false);
          break;
      }
    }
  }
  // A pointer that vanished without a release (multi-touch switched off, mouse given up for
  // touches) lets go of its handler without a click.
  std::vector<std::pair<int, Vector2>> lost;
  // Collected first because Release erases from gestures_, which would upset this loop. A pointer
  // released normally above has no gesture left and is not listed.
  for (const auto& [id, g] : gestures_)
    if (std::find(held.begin(), held.end(), id) == held.end()) lost.emplace_back(id, g.lastScreen);
  for (const auto& [id, at] : lost) Release(id, at, false);
  focus_.Step();
}

}  // namespace eg
