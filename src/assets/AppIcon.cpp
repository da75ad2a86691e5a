#include "assets/AppIcon.h"

#include <algorithm>
#include <string_view>

#include "assets/ArtAtlas.h"

namespace content {
namespace {

PixelCanvas Sprite(std::string_view name) {
  const ArtAtlas& atlas = ArtAtlas::Get();
  const SpriteRect* r = atlas.Find(name);
  if (!r) return {};
  PixelCanvas out(r->w, r->h);
  for (int y = 0; y < r->h; ++y)
    for (int x = 0; x < r->w; ++x)
      out.Set(x, y, atlas.pixels()[static_cast<size_t>(r->y + y) * atlas.width() + r->x + x]);
  return out;
}

}  // namespace

// Pixel art only scales by whole factors, so small sizes use the 16-pixel HUD tank, which was
// drawn to read at that size, and large ones the 32-pixel world tank.
PixelCanvas PaintAppIcon(int size) {
  const PixelCanvas tank = Sprite(size < 32 ? "icon_tank" : "player_lv3_0");
  const int factor = std::max(1, size / std::max(1, tank.width()));
  const int groundSide = size / factor + 1;
  PixelCanvas icon(size, size);
  icon.Blit(Sprite("background_0").Crop(0, 0, groundSide, groundSide).Scaled(factor), 0, 0);
  const PixelCanvas big = tank.Scaled(factor);
  icon.Blit(big, (size - big.width()) / 2, (size - big.height()) / 2);
  return icon;
}

}  // namespace content
