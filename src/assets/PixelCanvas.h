#pragma once
// A small RGBA image that sprites are painted on. Pixels are RGBA8 packed as 0xRRGGBBAA,
// row-major, top row first; drawing outside the canvas is clipped silently because shapes
// often hang over an edge on purpose.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/ArtPalette.h"

namespace content {

class PixelCanvas {
 public:
  /// Characters of a pixel map and the colours they stand for; '.' and ' ' are always clear.
  using Legend = std::initializer_list<std::pair<char, uint32_t>>;

  PixelCanvas() = default;
  /// A clear canvas; negative sizes count as 0.
  PixelCanvas(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const std::vector<uint32_t>& pixels() const { return pixels_; }
  bool operator==(const PixelCanvas&) const = default;

  /// The pixel at (x, y); clear outside the canvas.
  [[nodiscard]] uint32_t Get(int x, int y) const;
  void Set(int x, int y, uint32_t color);
  void FillRect(int x, int y, int w, int h, uint32_t color);
  /// A one-pixel frame just inside the rectangle.
  void StrokeRect(int x, int y, int w, int h, uint32_t color);
  /// Fills the rectangle in the ramp's mid shade with a light top row and left column and a
  /// dark bottom row and right column: a raised block lit from the top left.
  void BevelRect(int x, int y, int w, int h, const Ramp& ramp);
  /// A straight line, both ends included.
  void Line(int x0, int y0, int x1, int y1, uint32_t color);
  /// Fills the pixels whose centres lie inside the ellipse; centre and radii in pixels.
  void FillEllipse(float cx, float cy, float rx, float ry, uint32_t color);
  /// The band of an ellipse `thickness` pixels wide, inside its rim.
  void StrokeEllipse(float cx, float cy, float rx, float ry, float thickness, uint32_t color);
  /// Fills the pixels whose centres lie inside the triangle (corners in pixel coordinates,
  /// either winding).
  void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color);
  /// Paints rows of characters from (x, y) down; a character missing from the legend is
  /// logged and left clear.
  void DrawMap(int x, int y, std::initializer_list<std::string_view> rows, Legend legend);
  /// Draws `src` with its top-left at (x, y). Opaque pixels replace, clear ones are skipped;
  /// translucent ones are copied onto clear pixels and dithered onto painted ones, so the
  /// result stays on the palette.
  void Blit(const PixelCanvas& src, int x, int y);
  /// Paints every clear pixel that touches a painted one (4-neighbours, or 8 with
  /// `diagonals`) in `color`: the dark rim that makes sprites read on any ground.
  void Outline(uint32_t color, bool diagonals = false);

  /// A copy with every painted pixel set to `color`: shadows and masks.
  [[nodiscard]] PixelCanvas Silhouette(uint32_t color) const;
  /// Runs every painted pixel through `map` (for palette swaps such as a frozen look).
  void Recolor(const std::function<uint32_t(uint32_t)>& map);
  /// A quarter turn clockwise: a sprite facing up comes out facing right.
  [[nodiscard]] PixelCanvas RotatedClockwise() const;
  /// The mirror image, left to right.
  [[nodiscard]] PixelCanvas FlippedX() const;
  /// Each pixel repeated `factor` times across and down (nearest neighbour).
  [[nodiscard]] PixelCanvas Scaled(int factor) const;
  /// The part of the canvas inside the rectangle; outside pixels come out clear.
  [[nodiscard]] PixelCanvas Crop(int x, int y, int w, int h) const;

 private:
  [[nodiscard]] bool Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace content
