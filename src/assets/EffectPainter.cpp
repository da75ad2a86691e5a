/*
 * Paints the short-lived and overlay sprites of the game in code: shots, explosions, craters,
 * debris, spawn and shield effects, smoke, a plane and the health bar. Each painter builds and
 * returns its own canvas, and AddAll runs them and stores the results under fixed names, with a
 * frame number appended for animations. Explosions and smoke share one technique: Blobs scatters
 * round puffs, and each pixel takes its colour from its depth inside the nearest-fitting puff.
 * Randomness comes from fixed seeds or from the Noise hash, so nothing depends on the time of the
 * run.
 */
#include "assets/EffectPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "assets/ArtPalette.h"
#include "engine/Random.h"

namespace content {

namespace {

using P = ArtPalette;
constexpr float kPi = std::numbers::pi_v<float>;

// A repeatable per-pixel noise value in [0, 1).
float Noise(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so large products are harmless and the same pixel and
  // seed give the same value.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Only the low 16 bits are kept, so the largest result is 65535 / 65536, just under 1.
  return static_cast<float>(h & 0xffffu) / 65536.0f;
}

// A shell, nose up: a pointed tip of `tip` colour over a body lit from the left, a coloured
// band near the base and a black rim.
PixelCanvas Shell(int w, int h, const Ramp& body, uint32_t tip, uint32_t band) {
  PixelCanvas c(w, h);
  // A pixel stays free on every side for the rim. With w = 6, inner is 4 and nose is 2: the tip
  // rows are 2 and 4 pixels wide, then the body stays 4 wide. An odd w would leave the body off
  // centre, since half widths are whole pixels.
  int inner = w - 2, nose = inner / 2;
  for (int row = 0; row < h - 2; ++row) {
    int half = row < nose ? row + 1 : inner / 2;
    int x0 = 1 + inner / 2 - half;
    bool inTip = row < nose;
    c.FillRect(x0, 1 + row, 2 * half, 1, inTip ? tip : body.mid);
    if (!inTip) {
      c.Set(x0, 1 + row, body.light);
      c.Set(x0 + 2 * half - 1, 1 + row, body.dark);
    }
  }
  // Painted after the rows, so it covers their light and dark edge pixels too.
  c.FillRect(1, h - 3, inner, 1, band);
  c.Outline(P::kInk);
  return c;
}

// The strongest shot: a bolt of light with a short flame tail.
PixelCanvas Bolt() {
  PixelCanvas c(10, 14);
  // Layers go from the outside in: flame first, then pale gold, then the white core, each smaller
  // ellipse covering part of the one before.
  c.FillEllipse(5, 5, 4, 5, P::kFlame);
  c.FillEllipse(5, 9, 2.5f, 4.5f, P::kFlame);
  c.FillEllipse(5, 5, 3, 4, P::kGoldLight);
  c.FillEllipse(5, 4.5f, 1.6f, 2.6f, P::kBone);
  c.Set(4, 12, P::kRed);
  c.Set(5, 13, P::kRed);
  c.Outline(P::kRedDark);
  return c;
}

// Centre offset from the middle of the cloud and radius, in pixels before the caller scales them
// by its growth factor.
struct Blob {
  float x, y, r;
};

// The radius must stay above zero, because the painters divide by it. The sequence of draws is
// part of the result: adding or moving one changes the shape of every later puff.
std::vector<Blob> Blobs(int count, float spread, float minR, float maxR, uint32_t seed) {
  eg::Random rnd(seed);
  std::vector<Blob> blobs;
  for (int i = 0; i < count; ++i) {
    float a = i * 2.4f + rnd.Range(-0.4f, 0.4f);  // golden-angle steps keep the puffs round
    // The first puff sits in the centre so the cloud has no hole there; the others keep at least
    // 0.35 of the spread away from it.
    float d = i == 0 ? 0.0f : rnd.Range(0.35f, 1.0f) * spread;
    blobs.push_back({std::cos(a) * d, std::sin(a) * d, rnd.Range(minR, maxR)});
  }
  return blobs;
}

// One explosion frame: a heat field made of round puffs, cut into colour bands. `grow` scales
// the puffs, `cool` (0 hot .. 1 smoke) shifts the bands toward smoke and eats holes in it.
PixelCanvas Blast(int size, const std::vector<Blob>& blobs, float grow, float cool, uint32_t seed) {
  PixelCanvas c(size, size);
  const uint32_t hot[] = {P::kBone, P::kGoldLight, P::kGold, P::kFlame, P::kRed};
  const uint32_t warm[] = {P::kGoldLight, P::kFlame, P::kRed, P::kRedDark, P::kShadow};
  const uint32_t smoke[] = {P::kAsh, P::kSlate, P::kShadow, P::kShadow, P::kInk};
  // The small explosion has cool values 0, 0.42 and 0.84, so its three frames use hot, warm and
  // smoke in turn.
  const uint32_t* bands = cool < 0.34f ? hot : (cool < 0.67f ? warm : smoke);
  float cx = size / 2.0f, cy = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float heat = 0;
      for (const Blob& b : blobs) {
        // Half a pixel is added to measure from the pixel's centre.
        float dx = x + 0.5f - (cx + b.x * grow), dy = y + 0.5f - (cy + b.y * grow);
        float r = b.r * grow;
        // Heat is 1 in the middle of a puff and 0 at its rim; taking the maximum merges
        // overlapping puffs without seams. A pixel 4 away from the centre of a puff of radius 10
        // gets 0.6, which is band 1 below.
        heat = std::max(heat, 1.0f - std::sqrt(dx * dx + dy * dy) / r);
      }
      if (heat <= 0) continue;
      // The chance of a hole grows toward the rim. At cool 0.95 and heat 0.2 it is 0.45 * 1.6 *
      // 0.8 = 0.576, while a pixel at full heat is never removed.
      if (cool > 0.5f && Noise(x, y, seed) < (cool - 0.5f) * 1.6f * (1.0f - heat)) continue;
      int band = heat > 0.72f ? 0 : heat > 0.5f ? 1 : heat > 0.3f ? 2 : heat > 0.12f ? 3 : 4;
      c.Set(x, y, bands[band]);
    }
  }
  // Flying sparks while the blast is hot.
  if (cool < 0.5f) {
    eg::Random rnd(seed);
    for (int i = 0; i < size / 3; ++i) {
      float a = rnd.Range(0.0f, 2 * kPi), d = rnd.Range(0.55f, 0.95f) * size / 2 * grow;
      int x = static_cast<int>(cx + std::cos(a) * d), y = static_cast<int>(cy + std::sin(a) * d);
      // Sparks fill only empty pixels, so they never spoil the puffs painted before them.
      if (c.Get(x, y) == P::kClear) c.Set(x, y, i % 2 ? P::kGoldLight : P::kFlame);
    }
  }
  return c;
}

// Scorched ground where a tank burned out: a dark pit, a lit rim on the far side, soot
// splashes around.
PixelCanvas Crater() {
  PixelCanvas c(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
      float a = std::atan2(dy, dx);
      // The pit's radius wobbles between 7.8 and 14.2. The angle factors 5 and 9 are whole
      // numbers, so the outline meets itself where atan2 jumps from pi to -pi.
      float edge = 11.0f + 2.0f * std::sin(a * 5 + 1) + 1.2f * std::sin(a * 9);
      float d = std::sqrt(dx * dx + dy * dy);
      float n = Noise(x, y, 5);
      // Past the edge, a ring 2.5 pixels wide keeps only pixels with noise of 0.55 or more, a
      // little under half, which reads as scattered soot.
      if (d > edge + 2.5f || (d > edge && n < 0.55f)) continue;
      uint32_t color = P::kSoil;
      // Shades follow the local edge: where it is 11, ink reaches to 6.05, shadow to 9.35, and
      // soil covers the rest.
      if (d < edge * 0.55f)
        color = P::kInk;
      else if (d < edge * 0.85f)
        color = P::kShadow;
      // The rim facing the light catches it.
      if (d >= edge * 0.7f && d < edge * 0.85f && dy > 0 && dx > -4 && n > 0.3f) color = P::kSlate;
      c.Set(x, y, color);
    }
  }
  // Steps of 1.05 radians are about 60 degrees, so six streaks go once round, each running from
  // radius 10 to 15.
  for (int i = 0; i < 6; ++i) {
    float a = i * 1.05f + 0.3f;
    c.Line(16 + static_cast<int>(std::cos(a) * 10), 16 + static_cast<int>(std::sin(a) * 10),
           16 + static_cast<int>(std::cos(a) * 15), 16 + static_cast<int>(std::sin(a) * 15),
           P::kShadow);
  }
  return c;
}

// Chips flying off a cut tile.
PixelCanvas Debris(const Ramp& ramp, uint32_t dust, uint32_t seed) {
  PixelCanvas c(16, 16);
  eg::Random rnd(seed);
  // Dust goes down first so the chips cover it.
  for (int i = 0; i < 14; ++i) c.Set(rnd.Range(1, 15), rnd.Range(1, 15), dust);
  for (int i = 0; i < 7; ++i) {
    int x = rnd.Range(1, 12), y = rnd.Range(1, 12), size = 2 + i % 2;
    // The ink square is one pixel larger on each side and becomes the chip's rim. A 3-pixel chip
    // at 12 has its rim end at 15, the last column, so the position limits and the size belong
    // together.
    c.FillRect(x - 1, y - 1, size + 2, size + 2, P::kInk);
    c.FillRect(x, y, size, size, ramp.mid);
    c.Set(x, y, ramp.light);
    c.Set(x + size - 1, y + size - 1, ramp.dark);
  }
  return c;
}

// The star that grows where an enemy is about to arrive.
PixelCanvas SpawnStar(int frame) {
  constexpr int kSize = 32;
  const float lengths[] = {5, 10, 14, 9};
  const float diagonals[] = {0, 5, 9, 6};
  PixelCanvas c(kSize, kSize);
  // Both tables have four entries, so frame must be 0 to 3.
  float len = lengths[frame], diag = diagonals[frame];
  for (int i = 0; i < 8; ++i) {
    // Odd frames are turned by 22.5 degrees, which makes the star twinkle as the frames change.
    float a = i * kPi / 4 + (frame % 2) * kPi / 8;
    float l = i % 2 == 0 ? len : diag;
    for (float t = 0; t <= l; t += 0.5f) {
      // Arms taper from the centre outward. Dividing by l + 1 keeps the division valid for frame
      // 0, whose diagonal arms have length 0 and paint a single dot.
      float w = 1.6f * (1.0f - t / (l + 1.0f));
      c.FillEllipse(16 + std::cos(a) * t, 16 + std::sin(a) * t, w + 0.4f, w + 0.4f,
                    t < l * 0.5f ? P::kBone : P::kWaterLight);
    }
  }
  c.FillEllipse(16, 16, 2.5f + frame % 2, 2.5f + frame % 2, P::kBone);
  c.Outline(P::kWater);
  return c;
}

// A golden ring that widens and thins: a tank or crate appearing.
PixelCanvas AppearRing(int frame) {
  PixelCanvas c(32, 32);
  const float radius[] = {6, 11, 15};
  const float width[] = {3, 2.5f, 1.5f};
  // The tables cover frames 0 to 2; the radius rises from 6 to 15 while the stroke thins from 3 to
  // 1.5.
  c.StrokeEllipse(16, 16, radius[frame], radius[frame], width[frame], P::kGoldLight);
  c.StrokeEllipse(16, 16, radius[frame] - width[frame], radius[frame] - width[frame], 1,
                  P::WithAlpha(P::kGold, 160));
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4 + frame * 0.4f;
    // The dots start just outside the ring and end just inside it: 7 against 6, 11 against 11,
    // then 14 against 15.
    float r = radius[frame] + 1 - frame;
    c.Set(static_cast<int>(16 + std::cos(a) * r), static_cast<int>(16 + std::sin(a) * r), P::kBone);
  }
  return c;
}

PixelCanvas MuzzleFlash() {
  PixelCanvas c(16, 16);
  // The burst fills rows 1 to 10 and leaves the bottom five empty, so it sits above the middle of
  // its canvas.
  c.DrawMap(0, 0,
            {"................", "......o..o......", ".....oyooyo.....", "...o.oyyyyo.o...",
             "....oywwwwyo....", "..ooywwwwwwyoo..", "...oywwwwwwyo...", "....oywwwwyo....",
             ".....oyyyyo.....", "......oyyo......", ".......oo.......", "................",
             "................", "................", "................", "................"},
            {{'o', P::kFlame}, {'y', P::kGoldLight}, {'w', P::kBone}});
  return c;
}

// A bubble of light around the tank; the bright dashes of its rim step round between frames.
PixelCanvas Shield(int frame) {
  constexpr int kSize = 40;
  PixelCanvas c(kSize, kSize);
  c.FillEllipse(20, 20, 19, 19, P::WithAlpha(P::kWaterLight, 40));
  c.StrokeEllipse(20, 20, 17, 17, 1, P::WithAlpha(P::kWaterLight, 110));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float dx = x + 0.5f - 20, dy = y + 0.5f - 20;
      float d = std::sqrt(dx * dx + dy * dy);
      // Only a rim 2 pixels wide gets the dashes; further in, the translucent bubble stays as
      // painted.
      if (d > 19.5f || d < 17.5f) continue;
      // Splits the circle into 12 dashes of 30 degrees. The angle pi itself would give 12, which
      // is even like 0, so the alternation has no seam. Adding the frame swaps the two colours, so
      // two frames make a full cycle.
      int segment = static_cast<int>((std::atan2(dy, dx) + kPi) / (2 * kPi) * 12);
      c.Set(x, y, (segment + frame) % 2 ? P::kWaterLight : P::kBone);
    }
  }
  return c;
}

// A soft halo behind a bonus tank: rings of falling alpha.
PixelCanvas BonusGlow() {
  constexpr int kSize = 40;
  PixelCanvas c(kSize, kSize);
  const uint32_t alpha[] = {40, 80, 120, 160};
  for (int i = 0; i < 4; ++i) {
    // Radii run 19.5, 18, 16.5 and 15, stepping by the stroke width, while alpha rises from 40 to
    // 160 toward the middle. The centre stays empty.
    float r = 19.5f - i * 1.5f;
    c.StrokeEllipse(20, 20, r, r, 1.5f, P::WithAlpha(P::kBone, alpha[i]));
  }
  return c;
}

PixelCanvas FreezeFlake() {
  PixelCanvas c(16, 16);
  // The arms cross at column 7, row 7, and reach from 1 to 13, which leaves a free pixel all round
  // for the outline.
  c.DrawMap(0, 0,
            {"................", ".......w........", ".....w.w.w......", "......www.......",
             "..w....w....w...", "...w...w...w....", "....w..w..w.....", ".wwwwwwcwwwwww..",
             "....w..w..w.....", "...w...w...w....", "..w....w....w...", "......www.......",
             ".....w.w.w......", ".......w........", "................", "................"},
            {{'w', P::kBone}, {'c', P::kWaterLight}});
  c.Outline(P::kWater);
  return c;
}

// A burst of sparks with short trails; the last frames thin out.
PixelCanvas Firework(int frame) {
  PixelCanvas c(32, 32);
  const float radius[] = {2, 6, 10, 13, 14};
  const uint32_t colors[] = {P::kGoldLight, P::kBone, P::kFlame};
  for (int i = 0; i < 12; ++i) {
    // The last frame drops every second spark, leaving six; the even indices still run through all
    // three colours.
    if (frame == 4 && i % 2) continue;
    float a = i * kPi / 6 + 0.2f;
    float r = radius[frame];
    uint32_t color = colors[i % 3];
    // Trails grow with the frame to at most three dots, 2 pixels apart toward the centre. Frame 1
    // has dots at radius 6 and 4, the outer one in the spark's colour and the inner one gold.
    for (int t = 0; t < std::min(frame + 1, 3); ++t) {
      float rr = r - t * 2;
      if (rr < 0) break;
      c.Set(static_cast<int>(16 + std::cos(a) * rr), static_cast<int>(16 + std::sin(a) * rr),
            t == 0 ? color : P::kGold);
    }
  }
  if (frame == 0) c.FillEllipse(16, 16, 2, 2, P::kBone);
  return c;
}

// A dust cloud that swells and frays.
PixelCanvas Smoke(int frame) {
  PixelCanvas c(24, 24);
  // The seed is the same for each frame, so the same puffs swell instead of jumping to a new
  // shape.
  auto blobs = Blobs(5, 4.0f, 3.5f, 5.0f, 31);
  float grow = 0.8f + frame * 0.35f;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      float heat = 0;
      for (const Blob& b : blobs) {
        float dx = x + 0.5f - (12 + b.x * grow), dy = y + 0.5f - (12 + b.y * grow);
        heat = std::max(heat, 1.0f - std::sqrt(dx * dx + dy * dy) / (b.r * grow));
      }
      // Frame 0 loses nothing, since noise is never below 0. In frame 2 the limit is 0.5 * (1 -
      // heat), so up to about half the pixels at the rim vanish and the middle holds.
      if (heat <= 0 || Noise(x, y, 9) < frame * 0.25f * (1.0f - heat)) continue;
      c.Set(x, y, heat > 0.5f ? P::kBone : heat > 0.2f ? P::kAsh : P::kSlate);
    }
  }
  return c;
}

// A small propeller plane seen from above, nose up.
PixelCanvas Airplane() {
  const Ramp& s = P::kSteelRamp;
  PixelCanvas c(48, 40);
  // Wings with a light leading edge and gold tips.
  c.FillRect(2, 13, 44, 7, s.mid);
  c.FillRect(2, 13, 44, 1, s.light);
  c.FillRect(2, 19, 44, 1, s.dark);
  c.FillRect(2, 14, 4, 5, P::kGold);
  c.FillRect(42, 14, 4, 5, P::kGold);
  // Tail plane.
  c.FillRect(14, 32, 20, 4, s.mid);
  c.FillRect(14, 32, 20, 1, s.light);
  c.FillRect(14, 35, 20, 1, s.dark);
  // Fuselage and cockpit.
  c.FillEllipse(24, 19, 4, 17, s.mid);
  c.FillEllipse(23, 17, 1.6f, 14, s.light);
  c.FillEllipse(24, 12, 2.2f, 3.5f, P::kWaterLight);
  c.Set(23, 10, P::kBone);
  c.FillRect(22, 26, 4, 2, P::kGold);
  // Outlined before the propeller is drawn, so the faint disc gets no hard rim.
  c.Outline(P::kInk);
  // Spinning propeller: a faint disc with two blurred blades.
  c.FillRect(16, 1, 16, 1, P::WithAlpha(P::kAsh, 140));
  c.FillRect(18, 0, 12, 3, P::WithAlpha(P::kAsh, 90));
  c.FillRect(23, 1, 2, 2, P::kInk);
  return c;
}

// The one-pixel border leaves 26 x 4 inside, exactly the size of HealthFill; resize the two
// together.
PixelCanvas HealthFrame() {
  PixelCanvas c(28, 6);
  c.FillRect(0, 0, 28, 6, P::kInk);
  c.FillRect(1, 1, 26, 4, P::kShadow);
  return c;
}

// All columns are alike, so a bar cut to a shorter width keeps its look.
PixelCanvas HealthFill() {
  PixelCanvas c(26, 4);
  c.FillRect(0, 0, 26, 4, P::kLeafLight);
  c.FillRect(0, 0, 26, 1, P::kBone);
  c.FillRect(0, 3, 26, 1, P::kLeaf);
  return c;
}

}  // namespace

// The loop limits must match the frame tables inside the painters: 4 for SpawnStar, 3 for
// AppearRing and 5 for Firework. A higher limit would index past their ends.
void EffectPainter::AddAll(SpriteSet& set) {
  set.Add("bullet_player_lv1", Shell(6, 9, P::kGoldRamp, P::kGoldLight, P::kGoldDark));
  set.Add("bullet_player_lv2", Shell(8, 12, P::kGoldRamp, P::kBone, P::kRed));
  set.Add("bullet_player_lv3", Bolt());
  set.Add("bullet_enemy", Shell(6, 9, P::kRedRamp, P::kAsh, P::kRedDark));

  // One set of puffs serves all frames, so the blast grows in place; only the seed for sparks and
  // holes changes from frame to frame.
  auto small = Blobs(4, 3.0f, 3.0f, 5.0f, 11);
  for (int f = 0; f < 3; ++f)
    set.Add("explosion_small_" + std::to_string(f),
            Blast(16, small, 1.0f + f * 0.3f, f * 0.42f, 100u + static_cast<uint32_t>(f)));
  auto big = Blobs(9, 10.0f, 6.0f, 10.0f, 12);
  // Both tables hold one entry per frame. Growth slows toward the end, while cool passes through
  // hot twice, warm once and smoke twice.
  const float grow[] = {0.45f, 0.8f, 1.05f, 1.2f, 1.3f};
  const float cool[] = {0.0f, 0.1f, 0.45f, 0.75f, 0.95f};
  for (int f = 0; f < 5; ++f)
    set.Add("explosion_big_" + std::to_string(f),
            Blast(48, big, grow[f], cool[f], 200u + static_cast<uint32_t>(f)));
  set.Add("crater", Crater());
  set.Add("debris_brick", Debris(P::kBrickRamp, P::kSandDark, 41));
  set.Add("debris_steel", Debris(P::kSteelRamp, P::kGoldLight, 42));
  for (int f = 0; f < 4; ++f) set.Add("spawn_" + std::to_string(f), SpawnStar(f));
  for (int f = 0; f < 3; ++f) set.Add("appear_" + std::to_string(f), AppearRing(f));
  set.Add("muzzle_flash", MuzzleFlash());
  for (int f = 0; f < 2; ++f) set.Add("shield_" + std::to_string(f), Shield(f));
  set.Add("bonus_glow", BonusGlow());
  set.Add("freeze_flake", FreezeFlake());
  for (int f = 0; f < 5; ++f) set.Add("firework_" + std::to_string(f), Firework(f));
  for (int f = 0; f < 3; ++f) set.Add("smoke_" + std::to_string(f), Smoke(f));
  set.Add("airplane", Airplane());
  set.Add("healthbar_frame", HealthFrame());
  set.Add("healthbar_fill", HealthFill());
}

}  // namespace content
