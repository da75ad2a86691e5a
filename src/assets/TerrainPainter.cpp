#include "assets/TerrainPainter.h"

#include <cmath>
#include <string>

#include "assets/ArtPalette.h"
#include "engine/Random.h"

namespace content {

namespace {

using P = ArtPalette;
constexpr int kT = TerrainPainter::kTile;

// Bricks three pixels high on a dark mortar, every other course shifted half a brick.
PixelCanvas Brick(const Ramp& ramp, uint32_t mortar, int brickWidth) {
  PixelCanvas c(kT, kT);
  c.FillRect(0, 0, kT, kT, mortar);
  for (int course = 0; course < 4; ++course) {
    int y = course * 4;
    int shift = (course % 2) * (brickWidth / 2);
    for (int x = -brickWidth + shift; x < kT; x += brickWidth) {
      c.FillRect(x, y, brickWidth - 1, 3, ramp.mid);
      c.FillRect(x, y, brickWidth - 1, 1, ramp.light);
      c.FillRect(x, y + 2, brickWidth - 1, 1, ramp.dark);
      c.Set(x + brickWidth - 2, y + 1, ramp.dark);
    }
  }
  return c;
}

// A riveted armour plate with a raised centre.
PixelCanvas Steel(bool braced) {
  const Ramp& s = P::kSteelRamp;
  PixelCanvas c(kT, kT);
  c.FillRect(0, 0, kT, kT, P::kShadow);
  c.BevelRect(0, 0, kT - 1, kT - 1, s);
  c.FillRect(kT - 1, 0, 1, kT, P::kShadow);
  c.FillRect(0, kT - 1, kT, 1, P::kShadow);
  c.BevelRect(4, 4, 7, 7, {s.dark, s.light, s.mid});
  for (int x : {2, 12})
    for (int y : {2, 12}) {
      c.Set(x, y, s.light);
      c.Set(x + 1, y + 1, s.dark);
    }
  if (braced) {
    c.Line(1, 1, 13, 13, s.dark);
    c.Line(13, 1, 1, 13, s.dark);
    c.Line(2, 1, 14, 13, s.light);
    c.Line(14, 1, 2, 13, s.light);
  }
  return c;
}

// Deep water with wave crests; the crests move a few pixels between frames and wrap, so the
// tile repeats without seams.
PixelCanvas Water(int frame) {
  PixelCanvas c(kT, kT);
  c.FillRect(0, 0, kT, kT, P::kWaterDeep);
  // Lighter swells under the crests give the surface some depth.
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x)
      if ((x + 2 * y + frame * 3) % 11 == 0 && (x * 7 + y * 3) % 5 < 2) c.Set(x, y, P::kWater);
  struct Wave {
    int x, y;
  };
  constexpr Wave kWaves[] = {{1, 2}, {9, 5}, {3, 9}, {11, 12}, {6, 14}};
  for (const Wave& w : kWaves) {
    int x = w.x + frame * 2;
    for (int i = 0; i < 4; ++i) {
      int px = (x + i) % kT;
      c.Set(px, w.y, i == 0 || i == 3 ? P::kWater : P::kWaterLight);
      c.Set(px, (w.y + 1) % kT, P::kWater);
    }
  }
  return c;
}

// Tree crowns of three greens, drawn with wrap-around so neighbouring cells join into one wood.
PixelCanvas Forest() {
  PixelCanvas c(kT, kT);
  struct Crown {
    float x, y, r;
  };
  constexpr Crown kCrowns[] = {{3.5f, 3.5f, 4.2f},
                               {11.5f, 4.5f, 4.4f},
                               {7.5f, 10.5f, 4.6f},
                               {0.5f, 12.5f, 3.8f},
                               {14.5f, 13.0f, 3.6f}};
  for (int pass = 0; pass < 3; ++pass) {
    for (const Crown& k : kCrowns) {
      for (int ox : {-kT, 0, kT}) {
        for (int oy : {-kT, 0, kT}) {
          float cx = k.x + ox, cy = k.y + oy;
          if (pass == 0) c.FillEllipse(cx, cy, k.r, k.r, P::kLeafDark);
          if (pass == 1) c.FillEllipse(cx - 0.6f, cy - 0.8f, k.r - 1.0f, k.r - 1.2f, P::kLeaf);
          if (pass == 2)
            c.FillEllipse(cx - 1.4f, cy - 1.6f, k.r * 0.35f, k.r * 0.3f, P::kLeafLight);
        }
      }
    }
  }
  // A few gaps let the ground and tanks glint through the leaves.
  for (auto [x, y] : {std::pair{7, 3}, {0, 7}, {12, 9}, {4, 15}}) c.Set(x, y, P::kClear);
  return c;
}

// The eagle on its plinth. Alive: gold, wings raised, white head turned left. Fallen: the
// same bird in ash and soot, slumped on a cracked plinth.
PixelCanvas Eagle(bool fallen) {
  PixelCanvas c(2 * kT, 2 * kT);
  const Ramp stone = P::kGreyRamp;
  c.FillRect(5, 26, 22, 6, P::kInk);
  c.BevelRect(6, 27, 20, 4, stone);
  c.FillRect(8, 24, 16, 3, P::kInk);
  c.BevelRect(9, 25, 14, 2, stone);

  // Left wing and half the body; the right half is its mirror image.
  PixelCanvas half(2 * kT, 2 * kT);
  const PixelCanvas::Legend legend = {{'k', P::kInk},      {'y', P::kGoldLight}, {'o', P::kGold},
                                      {'g', P::kGoldDark}, {'w', P::kBone},      {'a', P::kAsh}};
  half.DrawMap(0, 0,
               {"................", "................", ".k..............", ".kk.............",
                ".kyk.k..........", ".kyokyk.........", ".kyookyk.k......", ".kgoyokyokk.....",
                "..kgoyookyokk...", "..kggoyooyyokk..", "...kggoyooyooykk", "...kgggooyoooooy",
                "....kgggooooooyy", "....kkgggoooooyy", ".....kkgggooooyy", "......kkggooooyy",
                "........kkgoooyy", "..........kgooyy", "..........kgooyy", "...........kgooy",
                "...........kgooy", "...........kggoo", "............kgok", "...........kyk.k",
                "...........kk..."},
               legend);
  PixelCanvas bird = half;
  bird.Blit(half.FlippedX(), 0, 0);
  bird.DrawMap(
      8, 1,
      {"....kkkkk...", "...kwwwwwk..", "..kwwwwwwak.", ".kwwkkwwwak.", "kffwwwwwwak.",
       "kfyffwwwwak.", ".kfffkwwak..", "..kfk.kwak..", "...k..kak...", "......kk...."},
      {{'k', P::kInk}, {'w', P::kBone}, {'a', P::kAsh}, {'f', P::kFlame}, {'y', P::kGoldLight}});
  if (fallen) {
    // Soot over the gold, the head bowed onto the plinth, cracks through the stone.
    bird.Recolor([](uint32_t col) {
      if (col == P::kGoldLight || col == P::kBone) return P::kAsh;
      if (col == P::kGold || col == P::kAsh || col == P::kFlame) return P::kSlate;
      if (col == P::kGoldDark) return P::kShadow;
      return col;
    });
    // Sunk into the broken plinth, the wing tips shot off, a crack through the breast.
    bird = bird.Crop(0, -5, 2 * kT, 2 * kT);
    bird.FillRect(0, 0, 2 * kT, 11, P::kClear);
    bird.FillRect(12, 0, 8, 11, P::kClear);
    bird.Outline(P::kInk);
    bird.Line(13, 14, 18, 20, P::kInk);
    bird.Line(18, 20, 16, 24, P::kInk);
    c.Line(14, 25, 12, 31, P::kInk);
    c.Line(21, 27, 23, 31, P::kInk);
    for (auto [x, y] : {std::pair{4, 24}, {27, 23}, {2, 29}, {29, 28}, {8, 22}}) {
      c.FillRect(x, y, 2, 2, P::kSlate);
      c.Set(x + 1, y + 1, P::kShadow);
    }
  }
  c.Blit(bird, 0, 0);
  return c;
}

// Concrete blocks stacked beside the field, staggered every other course.
PixelCanvas WallSide() {
  constexpr int kHeight = 400;
  PixelCanvas c(kT, kHeight);
  c.FillRect(0, 0, kT, kHeight, P::kInk);
  for (int course = 0; course * 8 < kHeight; ++course) {
    int y = course * 8;
    int shift = course % 2 ? -8 : 0;
    for (int x = shift; x < kT; x += 16) {
      c.BevelRect(x, y, 15, 7, {P::kShadow, P::kSlate, P::kAsh});
      c.Set(x + 3 + (course * 5) % 9, y + 3, P::kShadow);
    }
  }
  // A darker band on the side that faces the field.
  c.FillRect(kT - 2, 0, 1, kHeight, P::kShadow);
  c.FillRect(kT - 1, 0, 1, kHeight, P::kInk);
  return c;
}

// A battlefield ground: a dark base of one colour sprinkled with small features, kept low in
// contrast so tiles and tanks stay easy to read.
struct GroundStyle {
  uint32_t base;
  uint32_t speck;
  uint32_t speckLight;
  uint32_t detailDark;
  uint32_t detailLight;
  int kind;  // 0 pebbles, 1 grass tufts, 2 concrete slabs, 3 sand ripples
};

PixelCanvas Ground(const GroundStyle& g, uint32_t seed) {
  constexpr int N = TerrainPainter::kGround;
  PixelCanvas c(N, N);
  c.FillRect(0, 0, N, N, g.base);
  eg::Random rnd(seed);
  // Grit in small clumps rather than an even sprinkle.
  for (int i = 0; i < N * N / 160; ++i) {
    int x = rnd.Range(0, N), y = rnd.Range(0, N);
    uint32_t color = rnd.Value() < 0.8f ? g.speck : g.speckLight;
    for (int k = rnd.Range(1, 5); k > 0; --k)
      c.Set(x + rnd.Range(-2, 3), y + rnd.Range(-1, 2), color);
  }
  switch (g.kind) {
    case 0:
      for (int i = 0; i < 260; ++i) {
        int x = rnd.Range(0, N), y = rnd.Range(0, N);
        c.DrawMap(x, y, {".dd.", "dlld", ".dd."}, {{'d', g.detailDark}, {'l', g.detailLight}});
      }
      break;
    case 1:
      for (int i = 0; i < 900; ++i) {
        int x = rnd.Range(0, N), y = rnd.Range(0, N);
        if (rnd.Value() < 0.5f) {
          c.DrawMap(x, y, {"l.l", ".d."}, {{'d', g.detailDark}, {'l', g.detailLight}});
        } else {
          c.DrawMap(x, y, {"l..l", ".ld.", ".d.."}, {{'d', g.detailDark}, {'l', g.detailLight}});
        }
      }
      break;
    case 2:
      for (int y = 0; y < N; y += 48)
        for (int x = 0; x < N; x += 48) {
          c.FillRect(x, y, 48, 1, g.detailDark);
          c.FillRect(x, y, 1, 48, g.detailDark);
          c.FillRect(x + 1, y + 1, 46, 1, g.detailLight);
        }
      for (int i = 0; i < 40; ++i) {
        int x = rnd.Range(0, N), y = rnd.Range(0, N);
        int len = rnd.Range(4, 14);
        for (int s = 0; s < len; ++s) {
          c.Set(x, y, g.detailDark);
          x += rnd.Range(-1, 2);
          y += 1;
        }
      }
      for (int i = 0; i < 14; ++i) {
        float x = rnd.Range(0.0f, float(N)), y = rnd.Range(0.0f, float(N));
        c.FillEllipse(x, y, rnd.Range(3.0f, 7.0f), rnd.Range(2.0f, 4.0f), g.detailDark);
      }
      break;
    default:
      for (int i = 0; i < 170; ++i) {
        int x = rnd.Range(0, N), y = rnd.Range(0, N);
        int len = rnd.Range(8, 20);
        for (int s = 0; s < len; ++s) {
          int yy = y + static_cast<int>(std::lround(std::sin(s * 0.45f) * 1.2f));
          c.Set(x + s, yy, g.detailLight);
          c.Set(x + s, yy + 1, g.detailDark);
        }
      }
      break;
  }
  return c;
}

}  // namespace

void TerrainPainter::AddAll(SpriteSet& set) {
  set.Add("tile_brick", Brick(P::kBrickRamp, P::kSoil, 8));
  set.Add("tile_steel", Steel(false));
  set.Add("tile_water_0", Water(0));
  set.Add("tile_water_1", Water(1));
  set.Add("tile_forest", Forest());
  set.Add("base_eagle", Eagle(false));
  set.Add("base_eagle_destroyed", Eagle(true));
  set.Add("base_ring_brick", Brick(P::kBrickRamp, P::kInk, 6));
  set.Add("base_ring_steel", Steel(true));
  set.Add("wall_side", WallSide());
  const GroundStyle kGrounds[] = {
      {P::kSoil, P::kShadow, P::kSandDark, P::kInk, P::kSlate, 0},
      {P::kLeafDark, P::kOliveDark, P::kLeaf, P::kOliveDark, P::kLeaf, 1},
      {P::kShadow, P::kNight, P::kSlate, P::kInk, P::kSlate, 2},
      {P::kSandDark, P::kSoil, P::kSand, P::kSoil, P::kSand, 3},
  };
  for (int i = 0; i < 4; ++i)
    set.Add("background_" + std::to_string(i),
            Ground(kGrounds[i], 1000u + static_cast<uint32_t>(i)));
}

}  // namespace content
