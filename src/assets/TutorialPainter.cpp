#include "assets/TutorialPainter.h"

#include <string>

#include "assets/ArtPalette.h"
#include "assets/PixelFont.h"

namespace content {

namespace {

using P = ArtPalette;
constexpr int kW = TutorialPainter::kWidth;
constexpr int kH = TutorialPainter::kHeight;

// One picture being put together: a patch of ground, then sprites by name.
class Scene {
 public:
  Scene(const SpriteSet& set, int ground) : set_(set), c_(kW, kH) {
    c_.Blit(set.Get("background_" + std::to_string(ground)), -40 * ground, -60);
  }
  const PixelCanvas& Sprite(std::string_view name) const { return set_.Get(name); }
  /// Draws a sprite centred on (x, y).
  void Put(std::string_view name, int x, int y) { Put(Sprite(name), x, y); }
  void Put(const PixelCanvas& sprite, int x, int y) {
    c_.Blit(sprite, x - sprite.width() / 2, y - sprite.height() / 2);
  }
  void Tiles(std::string_view name, int col, int row, int cols, int rows) {
    for (int r = row; r < row + rows; ++r)
      for (int k = col; k < col + cols; ++k) c_.Blit(Sprite(name), k * 16, r * 16);
  }
  void Text(std::string_view text, int x, int y, uint32_t color) {
    PixelCanvas t(PixelFont::TextWidth(text, 1) + 2, PixelFont::kGlyphHeight + 2);
    PixelFont::Draw(t, 1, 1, text, 1, color);
    t.Outline(P::kInk, true);
    c_.Blit(t, x, y);
  }
  /// The finished picture with its frame.
  PixelCanvas Done() {
    c_.StrokeRect(0, 0, kW, kH, P::kInk);
    c_.StrokeRect(1, 1, kW - 2, kH - 2, P::kGoldDark);
    return c_;
  }

 private:
  const SpriteSet& set_;
  PixelCanvas c_;
};

// Ice-blue version of a sprite, by brightness: a frozen tank.
PixelCanvas Frozen(PixelCanvas sprite) {
  sprite.Recolor([](uint32_t c) {
    uint32_t r = c >> 24, g = (c >> 16) & 0xffu, b = (c >> 8) & 0xffu;
    uint32_t luma = (r * 3 + g * 6 + b) / 10;
    uint32_t ice = luma < 45    ? P::kInk
                   : luma < 95  ? P::kWaterDeep
                   : luma < 150 ? P::kWater
                   : luma < 200 ? P::kWaterLight
                                : P::kBone;
    return P::WithAlpha(ice, c & 0xffu);
  });
  return sprite;
}

// Sprites face up; these turn them to face the other ways.
PixelCanvas Right(const PixelCanvas& sprite) {
  return sprite.RotatedClockwise();
}
PixelCanvas Down(const PixelCanvas& sprite) {
  return Right(Right(sprite));
}
PixelCanvas Left(const PixelCanvas& sprite) {
  return Right(Down(sprite));
}

PixelCanvas Picture(const SpriteSet& set, int index) {
  Scene s(set, index / 2 % 4);
  switch (index) {
    case 0:  // bomb: the player heads for the crate while enemies close in
      s.Tiles("tile_brick", 0, 3, 2, 1);
      s.Put(Down(s.Sprite("enemy_1_0")), 22, 18);
      s.Put(Down(s.Sprite("enemy_3_0")), 98, 16);
      s.Put(Down(s.Sprite("enemy_2_0")), 62, 14);
      s.Put("crate_bomb", 60, 54);
      s.Put(Right(s.Sprite("player_lv1_0")), 24, 62);
      break;
    case 1:  // ...and every enemy on the field blows up at once
      s.Tiles("tile_brick", 0, 3, 2, 1);
      for (int x : {22, 62, 98}) s.Put("crater", x, 16);
      s.Put("explosion_big_2", 22, 18);
      s.Put("explosion_big_1", 62, 14);
      s.Put("explosion_big_2", 98, 16);
      s.Put(Right(s.Sprite("player_lv1_1")), 60, 58);
      s.Put("points_500", 60, 40);
      break;
    case 2:  // freeze: the crate
      s.Tiles("tile_water_0", 0, 0, 2, 2);
      s.Put(Down(s.Sprite("enemy_4_0")), 66, 18);
      s.Put(Down(s.Sprite("enemy_1_1")), 102, 24);
      s.Put("crate_freeze", 64, 58);
      s.Put(Right(s.Sprite("player_lv1_0")), 28, 58);
      break;
    case 3:  // ...stops every enemy in its tracks
      s.Tiles("tile_water_0", 0, 0, 2, 2);
      s.Put(Frozen(Down(s.Sprite("enemy_4_0"))), 66, 18);
      s.Put(Frozen(Down(s.Sprite("enemy_1_1"))), 102, 24);
      for (auto [x, y] : {std::pair{54, 8}, {78, 26}, {110, 12}, {94, 34}})
        s.Put("freeze_flake", x, y);
      s.Put("player_lv1_0", 66, 64);
      s.Put("bullet_player_lv1", 66, 42);
      break;
    case 4:  // life: the crate
      s.Tiles("tile_forest", 5, 0, 3, 2);
      s.Put("crate_life", 64, 40);
      s.Put(Right(s.Sprite("player_lv1_0")), 28, 40);
      break;
    case 5: {  // ...gives one more tank
      s.Put("ui_panel", 60, 40);
      s.Put("icon_tank", 22, 40);
      s.Text("x2", 32, 36, P::kBone);
      s.Put("icon_arrow_right", 60, 40);
      s.Put("icon_tank", 82, 40);
      s.Text("x3", 92, 36, P::kGoldLight);
      s.Put("icon_plus", 82, 22);
      break;
    }
    case 6:  // shield: the crate
      s.Put(Down(s.Sprite("enemy_3_0")), 96, 18);
      s.Put("crate_shield", 64, 54);
      s.Put(Right(s.Sprite("player_lv1_0")), 26, 54);
      break;
    case 7:  // ...and enemy fire cannot hurt the tank
      s.Put(Down(s.Sprite("enemy_3_0")), 40, 14);
      s.Put(Left(s.Sprite("enemy_2_1")), 102, 52);
      s.Put("player_lv1_0", 44, 56);
      s.Put("shield_0", 44, 56);
      s.Put("explosion_small_0", 44, 36);
      s.Put("explosion_small_1", 64, 56);
      s.Put(Left(s.Sprite("bullet_enemy")), 82, 52);
      break;
    case 8:  // shovel: the base behind brick, the crate nearby
      s.Tiles("base_ring_brick", 2, 2, 4, 1);
      s.Tiles("base_ring_brick", 2, 3, 1, 2);
      s.Tiles("base_ring_brick", 5, 3, 1, 2);
      s.Put("base_eagle", 64, 64);
      s.Put("crate_shovel", 104, 24);
      s.Put(Right(s.Sprite("player_lv1_0")), 20, 16);
      break;
    case 9:  // ...turns the ring to steel for a while
      s.Tiles("base_ring_steel", 2, 2, 4, 1);
      s.Tiles("base_ring_steel", 2, 3, 1, 2);
      s.Tiles("base_ring_steel", 5, 3, 1, 2);
      s.Put("base_eagle", 64, 64);
      s.Put(Down(s.Sprite("enemy_1_0")), 64, 10);
      s.Put("explosion_small_1", 64, 32);
      break;
    case 10:  // upgrade: each crate makes the tank and its shots stronger
      s.Put("crate_upgrade", 18, 40);
      s.Put("icon_arrow_right", 36, 40);
      s.Put("player_lv2_0", 58, 40);
      s.Put("icon_arrow_right", 78, 40);
      s.Put("player_lv3_0", 100, 40);
      break;
    default:  // ...until the shots cut through steel
      s.Tiles("tile_steel", 1, 1, 6, 1);
      s.Put("debris_steel", 60, 24);
      s.Put("explosion_small_0", 60, 22);
      s.Put("bullet_player_lv3", 60, 42);
      s.Put("player_lv3_0", 60, 62);
      break;
  }
  return s.Done();
}

}  // namespace

void TutorialPainter::AddAll(SpriteSet& set) {
  for (int i = 0; i < 12; ++i) set.Add("tutorial_" + std::to_string(i), Picture(set, i));
}

}  // namespace content
