#pragma once
// An axis-aligned rectangle: the size of a UI rectangle in its own space, or its bounds in
// canvas units or screen pixels.

#include "engine/Math.h"

namespace eg {

struct Rect {
  /// Left edge.
  float x = 0;
  /// Bottom edge (y grows upward everywhere in the engine, screen pixels included).
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr bool operator==(const Rect&) const = default;

  [[nodiscard]] constexpr float xMin() const { return x; }
  [[nodiscard]] constexpr float yMin() const { return y; }
  [[nodiscard]] constexpr float xMax() const { return x + width; }
  [[nodiscard]] constexpr float yMax() const { return y + height; }
  [[nodiscard]] constexpr Vector2 min() const { return {x, y}; }
  [[nodiscard]] constexpr Vector2 max() const { return {x + width, y + height}; }
  [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
  [[nodiscard]] constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  /// Edges included, so a point on the border of two touching rectangles is in both.
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  /// Whether the two share any area (touching edges do not count).
  [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
    return o.xMin() < xMax() && o.xMax() > xMin() && o.yMin() < yMax() && o.yMax() > yMin();
  }
};

}  // namespace eg
