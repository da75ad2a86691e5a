/*
 * Paints shapes, character maps and other canvases into one row-major array of packed pixels, and
 * derives outlined, recoloured, turned, scaled or cropped images from it. The shape routines end
 * in Set or FillRect, which clip to the canvas and overwrite without blending, so a clear colour
 * erases. Only Blit looks at alpha to decide how a pixel combines with what is already there.
 * Outline, Silhouette and Recolor treat any nonzero alpha as painted, so a rim is normally added
 * after the shapes it surrounds.
 */
#include "assets/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace content {

namespace {

constexpr uint32_t Alpha(uint32_t c) {
  return c & 0xffu;
}

// 4x4 ordered-dither thresholds (1..16 scaled to 0..255) for translucent pixels over paint.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// The size members are declared before the pixel array and so are initialised first, which lets
// the array use the clamped sizes.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u) {}

uint32_t PixelCanvas::Get(int x, int y) const {
  return Inside(x, y) ? pixels_[static_cast<size_t>(y) * width_ + x] : 0u;
}

void PixelCanvas::Set(int x, int y, uint32_t color) {
  if (Inside(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

// The rectangle is cut to the canvas before the loops, so the direct index needs no test per
// pixel. A zero or negative width or height leaves the loops empty.
void PixelCanvas::FillRect(int x, int y, int w, int h, uint32_t color) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) pixels_[static_cast<size_t>(py) * width_ + px] = color;
}

void PixelCanvas::StrokeRect(int x, int y, int w, int h, uint32_t color) {
  if (w <= 0 || h <= 0) return;
  FillRect(x, y, w, 1, color);
  FillRect(x, y + h - 1, w, 1, color);
  FillRect(x, y, 1, h, color);
  FillRect(x + w - 1, y, 1, h, color);
}

void PixelCanvas::BevelRect(int x, int y, int w, int h, const Ramp& ramp) {
  if (w <= 0 || h <= 0) return;
  FillRect(x, y, w, h, ramp.mid);
  // Dark edges go first and the light ones stop one pixel short, so the top-right and bottom-left
  // corners stay dark. A 1 x 1 block ends up dark.
  FillRect(x, y + h - 1, w, 1, ramp.dark);
  FillRect(x + w - 1, y, 1, h, ramp.dark);
  FillRect(x, y, w - 1, 1, ramp.light);
  FillRect(x, y, 1, h - 1, ramp.light);
}

// Bresenham's line in integers: dy is kept negative and err tells which axis is due for a step,
// sometimes both. From (0, 0) to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0), (2,
// 1), (3, 1).
void PixelCanvas::Line(int x0, int y0, int x1, int y1, uint32_t color) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, color);
    if (x0 == x1 && y0 == y1) return;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void PixelCanvas::FillEllipse(float cx, float cy, float rx, float ry, uint32_t color) {
  // A thickness above both radii brings the inner radii to 0, which turns the hole off. Radii 5
  // and 3 give thickness 6.
  StrokeEllipse(cx, cy, rx, ry, std::max(rx, ry) + 1.0f, color);
}

void PixelCanvas::StrokeEllipse(float cx, float cy, float rx, float ry, float thickness,
                                uint32_t color) {
  if (rx <= 0 || ry <= 0) return;
  // The box of the ellipse cut to the canvas: big ones often hang far over its edges.
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(cx + rx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cy + ry)));
  float irx = std::max(0.0f, rx - thickness), iry = std::max(0.0f, ry - thickness);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Distances are measured from the pixel's centre, hence the half.
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float outer = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry);
      if (outer > 1.0f) continue;
      // The hole needs both inner radii above 0, which also keeps the divisions from dividing by
      // zero. Once the band is as thick as the smaller radius, the ellipse is filled solid.
      bool inHole = irx > 0 && iry > 0 && (dx * dx) / (irx * irx) + (dy * dy) / (iry * iry) < 1.0f;
      if (!inHole) Set(x, y, color);
    }
  }
}

void PixelCanvas::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2,
                               uint32_t color) {
  // The sign tells on which side of the edge from a to b the point lies; zero means on the edge.
  auto side = [](float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  int minX = static_cast<int>(std::floor(std::min({x0, x1, x2})));
  int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
  int minY = static_cast<int>(std::floor(std::min({y0, y1, y2})));
  int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float a = side(x0, y0, x1, y1, px, py), b = side(x1, y1, x2, y2, px, py),
            c = side(x2, y2, x0, y0, px, py);
      // Equal signs for all three edges mean inside, and accepting both signs makes the winding
      // irrelevant. Centres exactly on an edge count, so triangles sharing an edge leave no gap
      // along it.
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) Set(x, y, color);
    }
  }
}

void PixelCanvas::DrawMap(int x, int y, std::initializer_list<std::string_view> rows,
                          Legend legend) {
  int row = 0;
  for (std::string_view line : rows) {
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      char ch = line[col];
      if (ch == '.' || ch == ' ') continue;
      // The first legend entry for a character wins.
      auto it = std::find_if(legend.begin(), legend.end(),
                             [ch](const auto& entry) { return entry.first == ch; });
      if (it == legend.end()) {
        eg::Warn(std::string("PixelCanvas: pixel map character '") + ch + "' has no colour");
        continue;
      }
      Set(x + col, y + row, it->second);
    }
    ++row;
  }
}

void PixelCanvas::Blit(const PixelCanvas& src, int x, int y) {
  // Clipped once here, so the rows below run without a bounds test per pixel.
  const int x0 = std::max(0, -x), x1 = std::min(src.width_, width_ - x);
  const int y0 = std::max(0, -y), y1 = std::min(src.height_, height_ - y);
  for (int sy = y0; sy < y1; ++sy) {
    const int dy = y + sy;
    const uint32_t* from = src.pixels_.data() + static_cast<size_t>(sy) * src.width_ + x0;
    uint32_t* to = pixels_.data() + static_cast<size_t>(dy) * width_ + (x + x0);
    for (int i = 0; i < x1 - x0; ++i) {
      const uint32_t c = from[i];
      const uint32_t a = Alpha(c);
      if (a == 0) continue;
      uint32_t& d = to[i];
      if (a == 255 || Alpha(d) == 0) {
        d = c;
      } else if (static_cast<uint32_t>(kBayer[dy & 3][(x + x0 + i) & 3] * 16 + 8) < a) {
        d = c | 0xffu;
      }
    }
  }
}

void PixelCanvas::Outline(uint32_t color, bool diagonals) {
  // Neighbours are read from a copy taken before any rim pixel is written. Reading the live pixels
  // would make each new rim pixel count as paint and spread the rim right and down. The rim is
  // drawn only inside the canvas, so a sprite needs a clear margin to get one all round.
  std::vector<uint32_t> before = pixels_;
  auto painted = [&](int px, int py) {
    return Inside(px, py) && Alpha(before[static_cast<size_t>(py) * width_ + px]) != 0;
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (painted(x, y)) continue;
      bool touch = painted(x - 1, y) || painted(x + 1, y) || painted(x, y - 1) || painted(x, y + 1);
      if (!touch && diagonals)
        touch = painted(x - 1, y - 1) || painted(x + 1, y - 1) || painted(x - 1, y + 1) ||
                painted(x + 1, y + 1);
      if (touch) pixels_[static_cast<size_t>(y) * width_ + x] = color;
    }
  }
}

PixelCanvas PixelCanvas::Silhouette(uint32_t color) const {
  PixelCanvas out = *this;
  for (uint32_t& p : out.pixels_)
    if (Alpha(p) != 0) p = color;
  return out;
}

void PixelCanvas::Recolor(const std::function<uint32_t(uint32_t)>& map) {
  for (uint32_t& p : pixels_)
    if (Alpha(p) != 0) p = map(p);
}

PixelCanvas PixelCanvas::RotatedClockwise() const {
  PixelCanvas out(height_, width_);
  // Source rows become columns, counted from the right: in a 3 wide, 2 high image the top-left
  // pixel moves to (1, 0), the top-right corner of the 2 x 3 result.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(height_ - 1 - y, x, Get(x, y));
  return out;
}

PixelCanvas PixelCanvas::FlippedX() const {
  PixelCanvas out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, Get(x, y));
  return out;
}

PixelCanvas PixelCanvas::Scaled(int factor) const {
  factor = std::max(1, factor);
  PixelCanvas out(width_ * factor, height_ * factor);
  // Integer division maps each block back to one source pixel: at factor 2, columns 4 and 5 both
  // read column 2.
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x) out.Set(x, y, Get(x / factor, y / factor));
  return out;
}

PixelCanvas PixelCanvas::Crop(int x, int y, int w, int h) const {
  PixelCanvas out(w, h);
  // Loops over the new canvas's own size, since its constructor turns negative sizes into 0.
  for (int py = 0; py < out.height_; ++py)
    for (int px = 0; px < out.width_; ++px) out.Set(px, py, Get(x + px, y + py));
  return out;
}

}  // namespace content
