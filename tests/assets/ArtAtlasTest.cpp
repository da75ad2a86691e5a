/*
 * Checks the painted sprites for what the game relies on: names, sizes, gaps, palette, opacity and
 * repeatable painting. The tests read the shared atlas from ArtAtlas::Get, cut single sprites out
 * with Pixels and count painted, differing or see-through pixels; the last test also paints two
 * fresh atlases and compares them with each other and with the shared one. Pixels are RGBA words
 * with alpha in the lowest byte, so masking with 0xff gives a pixel's opacity.
 */
#include "assets/ArtAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/ArtPalette.h"

namespace content {
namespace {

// One sprite to look for. A width of 0 switches off the check of the height as well.
struct Expected {
  std::string name;
  int w;  // 0: any size
  int h;
};

// Every sprite the game asks for by name, with its size where the world or the layout
// depends on it.
std::vector<Expected> ExpectedSprites() {
  std::vector<Expected> e;
  // Adds one entry per animation frame, numbered from 0: a stem of "spawn_" with count 4 gives
  // spawn_0 to spawn_3.
  auto frames = [&](const std::string& stem, int count, int w, int h) {
    for (int f = 0; f < count; ++f) e.push_back({stem + std::to_string(f), w, h});
  };
  for (int level = 1; level <= 3; ++level)
    frames("player_lv" + std::to_string(level) + "_", 2, 32, 32);
  for (int kind = 1; kind <= 4; ++kind) frames("enemy_" + std::to_string(kind) + "_", 2, 32, 32);
  // These only have to exist and show something; their size is left open.
  for (const char* n : {"bullet_player_lv1", "bullet_player_lv2",
                        "bullet_player_lv3", "bullet_enemy",
                        "muzzle_flash",      "crater",
                        "debris_brick",      "debris_steel",
                        "bonus_glow",        "freeze_flake",
                        "airplane",          "healthbar_frame",
                        "healthbar_fill",    "logo",
                        "banner_game",       "banner_over",
                        "banner_complete",   "banner_congrats",
                        "ui_button",         "ui_button_pressed",
                        "ui_panel",          "ui_panel_side",
                        "curtain_top",       "curtain_bottom",
                        "joystick_base",     "joystick_handle",
                        "fire_button",       "fire_button_pressed",
                        "points_100",        "points_200",
                        "points_300",        "points_400",
                        "points_500"})
    e.push_back({n, 0, 0});
  for (const char* n : {"tile_brick", "tile_steel", "tile_water_0", "tile_water_1", "tile_forest",
                        "base_ring_brick", "base_ring_steel"})
    e.push_back({n, 16, 16});
  e.push_back({"base_eagle", 32, 32});
  e.push_back({"base_eagle_destroyed", 32, 32});
  e.push_back({"wall_side", 16, 400});
  // 384 pixels are as wide as 24 tiles of 16 pixels, the number of columns in a level map.
  frames("background_", 4, 384, 384);
  frames("explosion_small_", 3, 16, 16);
  frames("explosion_big_", 5, 48, 48);
  frames("spawn_", 4, 32, 32);
  frames("appear_", 3, 32, 32);
  frames("shield_", 2, 40, 40);
  frames("firework_", 5, 32, 32);
  frames("smoke_", 3, 24, 24);
  frames("tutorial_", 12, 120, 80);
  frames("digit_", 10, 7, 9);
  for (const char* item : {"bomb", "freeze", "life", "shield", "shovel", "upgrade"}) {
    e.push_back({std::string("crate_") + item, 32, 32});
    e.push_back({std::string("item_picture_") + item, 48, 48});
  }
  for (const char* icon : {"play", "pause", "home", "restart", "next", "sound_on", "sound_off",
                           "vibration_on", "vibration_off", "plus", "minus", "arrow_left",
                           "arrow_right", "leaderboard", "star", "close", "lock", "tank", "enemy"})
    e.push_back({std::string("icon_") + icon, 16, 16});
  for (const char* button : {"ui_button_square", "ui_button_square_pressed", "ui_button_level",
                             "ui_button_level_locked"})
    e.push_back({button, 24, 24});
  return e;
}

// The sprite's pixels cut out of the atlas.
std::vector<uint32_t> Pixels(const ArtAtlas& atlas, std::string_view name) {
  const SpriteRect* r = atlas.Find(name);
  std::vector<uint32_t> out;
  // An unknown name gives an empty list, so a check that asks for a minimum number of pixels fails
  // instead of crashing.
  if (r == nullptr) return out;
  // The atlas must still hold its pixels. They lie row by row over the whole atlas, so a step down
  // is atlas.width() words, not the width of the sprite.
  for (int y = r->y; y < r->y + r->h; ++y)
    for (int x = r->x; x < r->x + r->w; ++x) out.push_back(atlas.pixels()[y * atlas.width() + x]);
  return out;
}

// Compares by position in the list and only up to the shorter one. That is meaningful for sprites
// of the same size; with different widths the rows would be shifted against each other.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
  return n;
}

// Counts the pixels that are not fully clear, half-transparent ones included.
int Painted(const std::vector<uint32_t>& pixels) {
  return static_cast<int>(
      std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xffu) != 0; }));
}

TEST(ArtAtlasTest, EveryNeededSpriteExistsWithItsSize) {
  const ArtAtlas& atlas = ArtAtlas::Get();
  for (const Expected& e : ExpectedSprites()) {
    const SpriteRect* r = atlas.Find(e.name);
    // Has to stop the test on a missing sprite, since the lines below follow the pointer.
    ASSERT_NE(r, nullptr) << e.name;
    EXPECT_FLOAT_EQ(r->pixelsPerUnit, 40.0f) << e.name;
    EXPECT_GT(Painted(Pixels(atlas, e.name)), 0) << e.name << " is blank";
    if (e.w == 0) continue;
    EXPECT_EQ(r->w, e.w) << e.name;
    EXPECT_EQ(r->h, e.h) << e.name;
  }
  // A name that is not in the atlas gives null, not some stand-by sprite.
  EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
}

TEST(ArtAtlasTest, RectsLieInsideAndKeepAClearGap) {
  const ArtAtlas& atlas = ArtAtlas::Get();
  ASSERT_EQ(atlas.pixels().size(), static_cast<size_t>(atlas.width()) * atlas.height());
  std::vector<SpriteRect> rects;
  const std::vector<std::string_view> names = atlas.Names();
  for (std::string_view name : names) {
    const SpriteRect& r = *atlas.Find(name);
    // The right and lower edges are exclusive, so x + w may equal the width of the atlas.
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= atlas.width() && r.y + r.h <= atlas.height())
        << name;
    // Pushed in the order of the names, so rects[i] and names[i] belong together in the message
    // below.
    rects.push_back(r);
  }
  // Grown by the one-pixel gap on the right and below, no two rectangles may touch.
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const SpriteRect &a = rects[i], &b = rects[j];
      // One free side is enough. A sprite at x 0 with width 16 needs the next one to start at x 17
      // or later: 0 + 16 + 1 <= 17 holds, while a start at 16 would leave no gap.
      bool apart = a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x || a.y + a.h + 1 <= b.y ||
                   b.y + b.h + 1 <= a.y;
      EXPECT_TRUE(apart) << names[i] << " touches " << names[j];
    }
  }
}

TEST(ArtAtlasTest, EveryPixelComesFromThePalette) {
  const ArtAtlas& atlas = ArtAtlas::Get();
  // Counting the strays gives one failure with a number instead of one for each pixel.
  int off = 0;
  for (uint32_t p : atlas.pixels()) {
    if ((p & 0xffu) == 0) {
      off += p != 0;  // clear pixels are all zero, so nothing tints the edges when blending
      continue;
    }
    // Alpha is filled up before the lookup, so a half-transparent palette colour passes:
    // 0x11223380 is looked up as 0x112233FF.
    uint32_t opaque = p | 0xffu;
    off += std::find(ArtPalette::kAll.begin(), ArtPalette::kAll.end(), opaque) ==
           ArtPalette::kAll.end();
  }
  EXPECT_EQ(off, 0);
}

TEST(ArtAtlasTest, KindsAndFramesTellApart) {
  const ArtAtlas& atlas = ArtAtlas::Get();
  // 32 * 32 is 1024, and a fifth in whole numbers is 204, so two kinds must differ in at least 205
  // pixels.
  constexpr int kTankPixels = 32 * 32;
  // Enemy kinds differ at a glance: well over a fifth of their pixels.
  for (int a = 1; a <= 4; ++a)
    for (int b = a + 1; b <= 4; ++b)
      EXPECT_GT(Differing(Pixels(atlas, "enemy_" + std::to_string(a) + "_0"),
                          Pixels(atlas, "enemy_" + std::to_string(b) + "_0")),
                kTankPixels / 5)
          << a << " vs " << b;
  // Every stronger player body is bigger than the one before.
  EXPECT_LT(Painted(Pixels(atlas, "player_lv1_0")), Painted(Pixels(atlas, "player_lv2_0")));
  // With the line above this orders all three bodies by painted area.
  EXPECT_LT(Painted(Pixels(atlas, "player_lv2_0")), Painted(Pixels(atlas, "player_lv3_0")));
  // Animation frames move; crates differ from one another.
  std::vector<std::pair<std::string, std::string>> pairs = {{"tile_water_0", "tile_water_1"},
                                                            {"shield_0", "shield_1"},
                                                            {"fire_button", "fire_button_pressed"},
                                                            {"ui_button", "ui_button_pressed"},
                                                            {"base_eagle", "base_eagle_destroyed"}};
  for (const char* stem : {"player_lv1_", "player_lv2_", "player_lv3_", "enemy_1_", "enemy_2_",
                           "enemy_3_", "enemy_4_"})
    pairs.emplace_back(std::string(stem) + "0", std::string(stem) + "1");
  const char* items[] = {"bomb", "freeze", "life", "shield", "shovel", "upgrade"};
  // Starting b after a takes each pair once and no crate against itself: 15 pairs from six items.
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b)
      pairs.emplace_back(std::string("crate_") + items[a], std::string("crate_") + items[b]);
  // The bar is low, nine differing pixels, because two frames of one animation may share most of
  // their picture.
  for (const auto& [a, b] : pairs)
    EXPECT_GT(Differing(Pixels(atlas, a), Pixels(atlas, b)), 8) << a << " vs " << b;
}

// Panels stand in front of the battlefield: nothing may show through them but their four
// rounded corners.
TEST(ArtAtlasTest, PanelsAreOpaqueInside) {
  const ArtAtlas& atlas = ArtAtlas::Get();
  for (const char* name : {"ui_panel", "ui_panel_side"}) {
    const SpriteRect& r = *atlas.Find(name);
    const std::vector<uint32_t> pixels = Pixels(atlas, name);
    int seeThrough = 0;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        // Just the single outermost pixel at each of the four corners is excused.
        const bool corner = (x == 0 || x == r.w - 1) && (y == 0 || y == r.h - 1);
        // Anything short of full alpha counts, so even 0xFE would be reported.
        seeThrough += !corner && (pixels[y * r.w + x] & 0xffu) != 0xffu;
      }
    EXPECT_EQ(seeThrough, 0) << name;
  }
}

TEST(ArtAtlasTest, BuildIsRepeatableAndFast) {
  // A steady clock, so a change of the system time during the build cannot spoil the measurement.
  auto start = std::chrono::steady_clock::now();
  ArtAtlas first = ArtAtlas::Build();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("build_ms", std::to_string(ms));
  std::printf("atlas built in %.1f ms\n", ms);
  // Start-up budget; generous so sanitizer builds pass too.
  EXPECT_LT(ms, 1000.0);

  ArtAtlas second = ArtAtlas::Build();
  EXPECT_EQ(first.width(), second.width());
  EXPECT_EQ(first.height(), second.height());
  // Compared inside EXPECT_TRUE so that a mismatch does not print whole pixel lists.
  EXPECT_TRUE(first.pixels() == second.pixels());
  // Must hold before the loop, which follows both lookups without testing for null.
  ASSERT_EQ(first.Names(), second.Names());
  for (std::string_view name : first.Names()) {
    const SpriteRect *a = first.Find(name), *b = second.Find(name);
    EXPECT_TRUE(a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h) << name;
  }
  // The shared atlas has to match a fresh build too, so the tests above speak for both.
  EXPECT_TRUE(first.pixels() == ArtAtlas::Get().pixels());
}

}  // namespace
}  // namespace content
