#pragma once
// The game's own 5 x 7 pixel lettering: capitals (lowercase letters draw as capitals, except
// 'x', the small times sign of "x3"), digits, space and + - ! . Used for the logo,
// banners, digit sprites, score popups and the tutorial captions baked into the atlas.

#include <cstdint>
#include <string_view>

#include "assets/PixelCanvas.h"

namespace content {

class PixelFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;

  /// Width in pixels of `text` drawn at `scale` with `spacing` scaled pixels between glyphs.
  [[nodiscard]] static int TextWidth(std::string_view text, int scale, int spacing = 1);
  /// Paints the glyphs' pixels in `color` with the text's top-left at (x, y); each font pixel
  /// becomes a `scale` x `scale` block. A character without a glyph is logged and left blank.
  static void Draw(PixelCanvas& canvas, int x, int y, std::string_view text, int scale,
                   uint32_t color, int spacing = 1);
};

}  // namespace content
