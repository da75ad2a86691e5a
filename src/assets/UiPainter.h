#pragma once
// Screen art: the logo and banners, buttons and their icons, panels, curtains, the on-screen
// joystick and fire button, small digits and score popups. Drawn for ArtAtlas::kUiUnitsPerPixel
// canvas units per pixel, apart from the digits and popups, which live in the world.

#include <string_view>

#include "assets/ArtPalette.h"
#include "assets/SpriteSet.h"

namespace content {

class UiPainter {
 public:
  /// Adds every screen sprite (see ArtAtlas.h for the names).
  static void AddAll(SpriteSet& set);

  /// `text` in the pixel font at `scale`, lit from above in the ramp's colours, with a black
  /// rim and a drop shadow `shadow` pixels deep; the canvas fits the lettering exactly.
  [[nodiscard]] static PixelCanvas Lettering(std::string_view text, int scale, const Ramp& ramp,
                                             int shadow);
};

}  // namespace content
