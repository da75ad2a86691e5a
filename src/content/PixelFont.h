#pragma once
// The game's own 5 x 7 pixel lettering: capitals, digits and a few signs. Used for the logo,
// banners, digit sprites, score popups and the tutorial captions baked into the atlas.

#include <cstdint>
#include <string_view>

#include "content/PixelCanvas.h"

namespace eg {

class PixelFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;

  /// Whether `c` has a glyph; letters in either case do, and so does the space.
  [[nodiscard]] static bool Has(char c);
  /// Width in pixels of `text` drawn at `scale` with `spacing` scaled pixels between glyphs.
  [[nodiscard]] static int TextWidth(std::string_view text, int scale, int spacing = 1);
  /// Paints the glyphs' pixels in `color` with the text's top-left at (x, y); each font pixel
  /// becomes a `scale` x `scale` block. A character without a glyph is logged and left blank.
  static void Draw(PixelCanvas& canvas, int x, int y, std::string_view text, int scale,
                   uint32_t color, int spacing = 1);
};

}  // namespace eg
