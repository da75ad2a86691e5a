#pragma once
// All of the game's pixel art on one RGBA atlas, painted in code. Drawn with nearest-neighbour
// scaling; every pixel comes from ArtPalette. The build paints it once more into a file
// (ArtAtlasFile) that the game reads at start instead of painting.
//
// Sprite names. A trailing _<n> is an animation frame from 0, an index from 0 into a list
// (backgrounds, tutorial pictures), or the value itself (digits, points). World sprites face up
// and are drawn at kPixelsPerUnit:
//   player_lv<L>_<f>         player body for bullet level L = 1..3, tread frame f = 0..1
//   enemy_<K>_<f>            enemy kind K = 1 light, 2 armoured, 3 gun-heavy, 4 heavy; f = 0..1
//   bullet_player_lv<L>, bullet_enemy   projectiles, nose up
//   tile_brick, tile_steel, tile_water_<0..1>, tile_forest   16 x 16, one cell
//   base_eagle, base_eagle_destroyed    32 x 32, the 2 x 2 cells of the base
//   base_ring_brick, base_ring_steel    one cell of the ring around the base
//   wall_side                the strip beside the battlefield, 16 x 400 (the camera's height)
//   background_<0..3>        battlefield grounds, 384 x 384 (9.6 units)
//   explosion_small_<0..2>, explosion_big_<0..4>, crater, debris_brick, debris_steel
//   spawn_<0..3> (enemy spawn), appear_<0..2> (player and crate appearance), muzzle_flash
//   shield_<0..1>, bonus_glow, freeze_flake, firework_<0..4>, smoke_<0..2>, airplane
//   crate_<item> for item in bomb, freeze, life, shield, shovel, upgrade   32 x 32
//   item_picture_<item>      48 x 48 tutorial picture of each power-up
//   tutorial_<0..11>         tutorial pictures, two per page in page order
//   healthbar_frame, healthbar_fill     enemy health bar; the fill is cut by fill amount
//   points_<100|200|300|400|500>        score popups;  digit_<0..9>  small digits
// Screen art (drawn for kUiUnitsPerPixel canvas units per pixel):
//   logo, title_backdrop, banner_game, banner_over, banner_complete, banner_congrats
//   ui_button, ui_button_pressed (wide), ui_button_square, ui_button_square_pressed,
//   ui_button_level, ui_button_level_locked, ui_panel, ui_panel_side
//   icon_<name> for play, pause, home, restart, next, sound_on, sound_off, vibration_on,
//     vibration_off, plus, minus, arrow_left, arrow_right, leaderboard, star, close, lock,
//     tank (lives), enemy (enemies left)   16 x 16
//   curtain_top, curtain_bottom, joystick_base, joystick_handle, fire_button,
//   fire_button_pressed

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// Where one sprite lies on the atlas, in pixels from the top-left corner.
struct SpriteRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  /// Atlas pixels per world unit: a 16-pixel tile is one 0.4-unit cell.
  float pixelsPerUnit = 40.0f;
};

class ArtAtlas {
 public:
  /// Width of the atlas in pixels; the height is the next power of two that holds all art.
  static constexpr int kWidth = 1024;
  static constexpr float kPixelsPerUnit = 40.0f;
  /// Canvas units (of the 1280 x 720 reference canvas) one pixel of screen art is drawn for.
  static constexpr int kUiUnitsPerPixel = 4;

  /// Makes Get() read the atlas from `file` when it is the file with `id` (see ArtAtlasFile);
  /// call it before the first Get(). Without it Get() paints.
  static void UseFile(std::filesystem::path file, uint64_t id);
  /// The game's atlas, read or painted on the first call; later calls return the same one.
  [[nodiscard]] static const ArtAtlas& Get();
  /// WriteTexture of Get(), so a renderer that uploads the pixels holds the only copy.
  static bool WriteGameTexture(std::span<uint32_t> argb, std::span<uint64_t> opaque);
  /// Paints and packs a fresh atlas. Same result on every call.
  [[nodiscard]] static ArtAtlas Build();
  /// The atlas in `file` when it is the one with `id`, its pixels left in the file for
  /// WriteTexture; any other file (missing, short, corrupt, another build's) is not trusted:
  /// one log line says why and the atlas is painted.
  [[nodiscard]] static ArtAtlas Open(const std::filesystem::path& file, uint64_t id);

  /// Writes the pixels in the form the renderer uploads: `argb` gets width() * height()
  /// pixels as 0xAARRGGBB words (SDL_PIXELFORMAT_ARGB8888), row-major, top row first, and
  /// `opaque` a bit per pixel saying whether it is opaque (pixel i in bit i % 64 of word
  /// i / 64). From the file when the atlas came from one and its pixels match it (otherwise
  /// logged once and painted), else from pixels(), which it lets go; later calls paint again.
  /// False when the spans are not of those sizes.
  bool WriteTexture(std::span<uint32_t> argb, std::span<uint64_t> opaque);
  /// Converts 0xRRGGBBAA pixels into the form WriteTexture gives.
  static void ToTexture(std::span<const uint32_t> rgba, std::span<uint32_t> argb,
                        std::span<uint64_t> opaque);
  /// Words of WriteTexture's `opaque` for `pixels` pixels.
  [[nodiscard]] static size_t OpaqueWords(size_t pixels) { return (pixels + 63) / 64; }

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  /// RGBA8 pixels packed as 0xRRGGBBAA (red in the high byte: SDL_PIXELFORMAT_RGBA8888),
  /// row-major, top row first; width() * height() of them. Empty when the atlas was read from
  /// its file, or once WriteTexture took them.
  [[nodiscard]] const std::vector<uint32_t>& pixels() const { return pixels_; }
  /// The sprite of that name, or null when there is none.
  [[nodiscard]] const SpriteRect* Find(std::string_view name) const;
  /// Every sprite name, in alphabetical order. The views point into the atlas.
  [[nodiscard]] std::vector<std::string_view> Names() const;

 private:
  friend class ArtAtlasFile;
  /// Where the pixels of an atlas read from its file lie.
  struct FilePixels {
    std::filesystem::path file;
    long offset = 0;
    uint64_t hash = 0;
  };

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  std::map<std::string, SpriteRect, std::less<>> rects_;
  std::optional<FilePixels> filePixels_;
};

}  // namespace content
