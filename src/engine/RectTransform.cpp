/*
 * Derives a UI rectangle from its anchors, pivot and size delta, and places it by writing the
 * Transform's local position. Nothing derived is stored: rect() asks the parent's rectangle for
 * its size, which asks its own parent in turn. Because the anchored position is computed from the
 * local position, the setters for anchors, pivot and size run inside KeepingPositions, which moves
 * the Transforms to match. The canvas functions climb the Transform chain, one ToParent or
 * FromParent step per object.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eg {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

// Each axis has its own factor, so a pivot can serve as `t`.
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// One step from a child's space into its parent's.
Vector2 ToParent(const Transform& t, Vector2 p) {
  const Vector3 s = t.localScale();
  // Scale, then rotation, then translation; FromParent has to undo them in the reverse order.
  return t.localRotation().Rotate({p.x * s.x, p.y * s.y}) + t.localPosition().xy();
}

// One step from a parent's space into the child's; a zero scale maps everything to 0.
Vector2 FromParent(const Transform& t, Vector2 p) {
  const Vector3 s = t.localScale();
  // Takes the position off first, then turns back by the z angle; the scale is divided out last.
  const Vector2 d =
      Rotation::Euler(0, 0, -t.localRotation().euler.z).Rotate(p - t.localPosition().xy());
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

RectTransform* RectOf(const Transform& t) {
  return t.gameObject().GetComponent<RectTransform>();
}

// Every rectangle below `t` whose chain of rectangles reaches it, parents first.
void CollectRects(const Transform& t, std::vector<RectTransform*>& out) {
  // A child without a rectangle ends its branch: parentRect() looks only one level up, so no
  // rectangle below it depends on this size.
  for (Transform* child : t.children())
    if (RectTransform* r = RectOf(*child)) {
      out.push_back(r);
      CollectRects(*child, out);
    }
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  return p ? RectOf(*p) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->rect().size() : Vector2{};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  const Rect pr = p->rect();
  // Measured from the parent's pivot. For a parent 200 wide with pivot 0.5, xMin is -100, so
  // anchors at 1 give -100 + 1 * 200 = 100, the right edge.
  return pr.min() + Mul(Lerp(anchorMin_, anchorMax_, pivot_), pr.size());
}

Rect RectTransform::rect() const {
  // With a parent 400 wide, anchors 0 to 1 and a size delta of -20 give a width of 380; equal
  // anchors leave just the size delta.
  const Vector2 size = Mul(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
  return transform().localPosition().xy() - AnchorReference();
}

Vector2 RectTransform::offsetMin() const {
  // The pivot's share of the size delta lies to the lower left of the pivot, the rest to the upper
  // right.
  return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

template <class Change>
void RectTransform::KeepingPositions(Change&& change) {
  // This rectangle's size or pivot feeds the anchor reference of its children, and stretched
  // children pass a new size further down, so the whole set is taken.
  std::vector<RectTransform*> rects{this};
  CollectRects(transform(), rects);
  std::vector<Vector2> kept;
  kept.reserve(rects.size());
  // Has to be read before the change, since afterwards the same local position would yield another
  // anchored position.
  for (RectTransform* r : rects) kept.push_back(r->anchoredPosition());
  std::forward<Change>(change)();
  // A child 10 inside the right edge of a 200 wide parent (pivot 0.5) has local x 90 and anchored
  // x -10. Once the parent is 300 wide the reference moves from 100 to 150, and the child is
  // written to 140.
  for (size_t i = 0; i < rects.size(); ++i) rects[i]->SetAnchoredPosition(kept[i]);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  KeepingPositions([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
  KeepingPositions([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Both anchors change in one pass, so the rectangles below are moved once.
  KeepingPositions([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vector2 v) {
  KeepingPositions([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
  // An unchanged size skips the walk over all rectangles below.
  if (v == sizeDelta_) return;
  KeepingPositions([&] { sizeDelta_ = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  const Vector2 p = AnchorReference() + v;
  const Vector3 local = transform().localPosition();
  if (local.x == p.x && local.y == p.y) return;
  transform().SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // The size shrinks by what the corner moves, and the pivot shifts by its share. Size 100, pivot
  // 0.5 and position 0 put the corners at -50 and 50; moving the lower one to -30 gives d 20, size
  // 80 and position 10, so the upper one stays at 50.
  const Vector2 d = v - offsetMin();
  const Vector2 moved = anchoredPosition() + Mul(d, Vector2{1, 1} - pivot_);
  SetSizeDelta(sizeDelta_ - d);
  SetAnchoredPosition(moved);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 d = v - offsetMax();
  // Mirrors SetOffsetMin: the lower-left corner is fixed, so the pivot moves by `pivot_` of the
  // distance.
  const Vector2 moved = anchoredPosition() + Mul(d, pivot_);
  SetSizeDelta(sizeDelta_ + d);
  SetAnchoredPosition(moved);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // The size delta makes up the difference: a size of 300 where the anchors span 400 needs -100.
  // The other axis keeps its value.
  const Vector2 spanned = Mul(ParentSize(), anchorMax_ - anchorMin_);
  Vector2 d = sizeDelta_;
  (axis == Axis::Horizontal ? d.x : d.y) =
      size - (axis == Axis::Horizontal ? spanned.x : spanned.y);
  SetSizeDelta(d);
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // Goes on to the root after a match, so a nested canvas gives way to one higher up.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

const Transform* RectTransform::CanvasTransform() const {
  const Canvas* c = canvas();
  return c ? &c->transform() : nullptr;
}

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
  const Transform* stop = CanvasTransform();
  Vector2 p = local;
  // Without a canvas `stop` is null and the walk includes the root's own transform.
  for (const Transform* t = &transform(); t && t != stop; t = t->parent()) p = ToParent(*t, p);
  return p;
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
  const Transform* stop = CanvasTransform();
  std::vector<const Transform*> chain;  // this object up to (not including) the canvas
  for (const Transform* t = &transform(); t && t != stop; t = t->parent()) chain.push_back(t);
  Vector2 p = canvasPoint;
  // The chain was gathered upwards but has to be undone from the canvas down, hence the reverse
  // order.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = FromParent(**it, p);
  return p;
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const {
  const Rect r = rect();
  return {LocalToCanvas({r.xMin(), r.yMin()}), LocalToCanvas({r.xMin(), r.yMax()}),
          LocalToCanvas({r.xMax(), r.yMax()}), LocalToCanvas({r.xMax(), r.yMin()})};
}

Rect RectTransform::CanvasRect() const {
  const auto c = CanvasCorners();
  // Starts from a real corner rather than from 0, which would stretch the bounds to the origin. A
  // square of side 100 turned by 45 degrees gets bounds about 141 wide.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::ScreenRect() const {
  const Screen& screen = scene().screen;
  const Rect r = CanvasRect();
  const Vector2 a = Canvas::CanvasToScreen(screen, r.min());
  const Vector2 b = Canvas::CanvasToScreen(screen, r.max());
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
  return rect().Contains(CanvasToLocal(canvasPoint));
}

}  // namespace eg
