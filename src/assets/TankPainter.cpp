/*
 * Draws each tank from a few shared shapes (treads, rimmed plates, gun tubes, turrets) laid over
 * one another on a clear square canvas. AddAll runs through the tread frames and bodies, lets
 * Player or Enemy paint each picture and hands it to the sprite set under a built name. Shapes are
 * painted from back to front, so the order of the calls decides what stays visible: treads first,
 * then the hull, the gun, and the turret over the gun's rear end. The frame number reaches only
 * the treads, so both frames of a tank are otherwise the same.
 */
#include "assets/TankPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/ArtPalette.h"

namespace content {

namespace {

using P = ArtPalette;

// A tread: dark belt, cleats that shift two pixels between frames, fixed road wheels.
void Tracks(PixelCanvas& c, int x, int y, int w, int h, int frame) {
  c.FillRect(x, y, w, h, P::kInk);
  c.FillRect(x + 1, y + 1, w - 2, h - 2, P::kShadow);
  for (int r = y + 1; r < y + h - 1; ++r) {
    // Cleats come every four rows: at offsets 1, 5, 9 from the top in frame 0 and 3, 7, 11 in
    // frame 1. Two shifts make a full period, so switching between the two frames repeats without
    // a jump.
    if ((r - y + 2 * frame) % 4 == 1) {
      c.FillRect(x + 1, r, w - 2, 1, P::kSlate);
      c.Set(x + 1, r, P::kAsh);
    }
  }
  // Clearing the corners comes last because the black fill above covered them.
  c.Set(x, y, P::kClear);
  c.Set(x + w - 1, y, P::kClear);
  c.Set(x, y + h - 1, P::kClear);
  c.Set(x + w - 1, y + h - 1, P::kClear);
}

// A plate with a black rim and a lit bevel inside.
void Plate(PixelCanvas& c, int x, int y, int w, int h, const Ramp& ramp) {
  c.FillRect(x, y, w, h, P::kInk);
  c.BevelRect(x + 1, y + 1, w - 2, h - 2, ramp);
}

// A gun tube from `top` down to `bottom`, `w` pixels wide with its rim.
void Barrel(PixelCanvas& c, int x, int top, int w, int bottom, const Ramp& ramp) {
  // Row `bottom` is included, hence the + 1: top 2 and bottom 16 give 15 rows, 13 of them inside
  // the rim.
  c.FillRect(x, top, w, bottom - top + 1, P::kInk);
  c.FillRect(x + 1, top + 1, w - 2, bottom - top - 1, ramp.mid);
  c.FillRect(x + 1, top + 1, 1, bottom - top - 1, ramp.light);
  // A tube three wide has a single column inside the rim; the shade would land on the light just
  // drawn there.
  if (w > 3) c.FillRect(x + w - 2, top + 1, 1, bottom - top - 1, ramp.dark);
}

// A round turret lit from the top left: light rim above, shade below, black edge.
void Turret(PixelCanvas& c, float cx, float cy, float r, const Ramp& ramp) {
  int x0 = static_cast<int>(cx - r - 2), x1 = static_cast<int>(cx + r + 2);
  int y0 = static_cast<int>(cy - r - 2), y1 = static_cast<int>(cy + r + 2);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Distances are measured from the pixel's middle, so a whole-number centre lies between
      // pixels and the disc comes out symmetric.
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float d = std::sqrt(dx * dx + dy * dy);
      // The black edge lies outside `r`, from r to r + 1, so a turret covers one pixel more on
      // each side than its radius says.
      if (d > r + 1) continue;
      // Negative towards the top left, positive towards the bottom right. With r = 5, an offset of
      // (-3.5, -1.5) gives -1.0 at distance 3.8 and is lit; (3.5, 2.5) gives 1.2 and is shaded.
      float slope = (dx + dy) / r;
      uint32_t color = ramp.mid;
      if (d > r)
        color = P::kInk;
      else if (slope > 0.75f || (d > r - 1 && slope > 0.1f))
        color = ramp.dark;
      else if (d > r - 1.5f && slope < -0.3f)
        color = ramp.light;
      c.Set(x, y, color);
    }
  }
}

// A plate with its corners cut off by `cut` pixels: angular turrets.
void ChamferPlate(PixelCanvas& c, int x, int y, int w, int h, int cut, const Ramp& ramp) {
  // Pixels to leave out at each end of a row, growing towards the top and bottom edges. With cut 3
  // and h 13, rows 0 to 3 give 3, 2, 1, 0 and row 12 gives 3 again; `extra` moves the slope
  // inwards.
  auto inset = [&](int row, int extra) {
    return std::max(0, std::max(cut + extra - row, cut + extra - (h - 1 - row)));
  };
  for (int row = 0; row < h; ++row) {
    int in = inset(row, 0);
    c.FillRect(x + in, y + row, w - 2 * in, 1, P::kInk);
  }
  // Inside the rim: lit top row and left side, shaded bottom row and right side.
  for (int row = 1; row < h - 1; ++row) {
    // One more pixel of inset keeps the rim visible along the slanted corners; the minimum of 1
    // does the same for the straight sides, where the inset is 0.
    int in = std::max(1, inset(row, 1));
    bool top = row == 1, bottom = row == h - 2;
    uint32_t fill = top ? ramp.light : bottom ? ramp.dark : ramp.mid;
    c.FillRect(x + in, y + row, w - 2 * in, 1, fill);
    c.Set(x + in, y + row, bottom ? ramp.dark : ramp.light);
    c.Set(x + w - 1 - in, y + row, top ? ramp.light : ramp.dark);
  }
}

// Rear grille: short dark slots across the hull's back.
void Grille(PixelCanvas& c, int x, int y, int w, int rows, uint32_t color) {
  // Every other row is skipped, so the hull shows between the slots: two rows from y = 23 fill 23
  // and 25.
  for (int i = 0; i < rows; ++i) c.FillRect(x, y + 2 * i, w, 1, color);
}

PixelCanvas Player(int level, int frame) {
  const Ramp& g = P::kGoldRamp;
  PixelCanvas c(TankPainter::kSize, TankPainter::kSize);
  switch (level) {
    case 1:
      Tracks(c, 4, 4, 7, 25, frame);
      Tracks(c, 21, 4, 7, 25, frame);
      Plate(c, 9, 7, 14, 20, g);
      Grille(c, 12, 23, 8, 2, g.dark);
      Barrel(c, 14, 2, 4, 16, g);
      Turret(c, 16, 18, 5, g);
      break;
    case 2:
      Tracks(c, 3, 3, 7, 27, frame);
      Tracks(c, 22, 3, 7, 27, frame);
      Plate(c, 8, 6, 16, 22, g);
      c.FillRect(9, 7, 14, 2, g.dark);
      c.Set(10, 7, g.light);
      c.Set(21, 7, g.light);
      Grille(c, 11, 23, 10, 2, g.dark);
      Barrel(c, 14, 1, 4, 16, g);
      // Drawn over the tube's end and one pixel wider on each side, which makes a muzzle block.
      Plate(c, 13, 0, 6, 4, g);
      Turret(c, 16, 18, 6.5f, g);
      c.DrawMap(14, 16, {"..w..", ".www.", "..w.."}, {{'w', P::kBone}});
      break;
    // Takes level 3 and any other number, so a picture always comes out.
    default:
      Tracks(c, 2, 2, 8, 28, frame);
      Tracks(c, 22, 2, 8, 28, frame);
      // The four side plates go over the treads and stick out one pixel beyond them; left and
      // right mirror each other, columns 1 to 5 against 26 to 30.
      Plate(c, 1, 9, 5, 6, g);
      Plate(c, 26, 9, 5, 6, g);
      Plate(c, 1, 19, 5, 6, g);
      Plate(c, 26, 19, 5, 6, g);
      Plate(c, 8, 5, 16, 24, g);
      c.FillRect(9, 6, 14, 2, g.dark);
      c.Set(9, 6, P::kRed);
      c.Set(22, 6, P::kRed);
      Grille(c, 11, 24, 10, 2, g.dark);
      Barrel(c, 11, 0, 4, 15, g);
      Barrel(c, 17, 0, 4, 15, g);
      c.FillRect(11, 0, 4, 2, P::kInk);
      c.FillRect(17, 0, 4, 2, P::kInk);
      Turret(c, 16, 18, 7.5f, g);
      c.DrawMap(12, 16, {"w.....w", ".w...w.", "..w.w..", "...w..."}, {{'w', P::kGoldLight}});
      break;
  }
  return c;
}

PixelCanvas Enemy(int kind, int frame) {
  PixelCanvas c(TankPainter::kSize, TankPainter::kSize);
  switch (kind) {
    case 1: {  // light and fast: narrow, wedge nose, tiny gun
      const Ramp& r = P::kSandRamp;
      Tracks(c, 6, 5, 5, 23, frame);
      Tracks(c, 21, 5, 5, 23, frame);
      Plate(c, 10, 10, 12, 17, r);
      // As wide as the hull plate, and its four rows, 6 to 9, end right above the plate's top row
      // 10, so the two read as one body.
      c.DrawMap(10, 6, {"...kkkkkk...", "..kllllmmk..", ".kllmmmmmdk.", "klmmmmmmmmdk"},
                {{'k', P::kInk}, {'l', r.light}, {'m', r.mid}, {'d', r.dark}});
      c.FillRect(15, 12, 2, 14, r.light);
      c.Set(12, 27, P::kInk);
      c.Set(19, 27, P::kInk);
      Barrel(c, 15, 4, 3, 15, r);
      Turret(c, 16, 17, 3.5f, r);
      break;
    }
    case 2: {  // armoured: skirts over the treads, riveted slab
      const Ramp& r = P::kGreyRamp;
      Tracks(c, 2, 3, 7, 27, frame);
      Tracks(c, 23, 3, 7, 27, frame);
      Plate(c, 1, 8, 9, 17, r);
      Plate(c, 22, 8, 9, 17, r);
      for (int y = 11; y < 24; y += 4) {
        c.Set(4, y, r.dark);
        c.Set(27, y, r.dark);
      }
      // Painted after the skirts, so it hides their two inner columns and they seem to come out
      // from under the hull.
      Plate(c, 8, 5, 16, 23, r);
      c.FillRect(9, 6, 14, 1, r.light);
      Barrel(c, 14, 2, 4, 14, r);
      c.FillEllipse(16, 17.5f, 7.5f, 6.5f, P::kInk);
      c.FillEllipse(16, 17.5f, 6.5f, 5.5f, r.dark);
      // Smaller than the dark ellipse and moved up and left, which leaves a thicker shaded edge at
      // the bottom right.
      c.FillEllipse(15.4f, 17, 5.6f, 4.6f, r.mid);
      c.FillRect(12, 15, 3, 1, r.light);
      for (int x : {11, 20}) c.Set(x, 18, r.dark);
      break;
    }
    case 3: {  // gun-heavy: turret set back under a long, thick gun
      const Ramp& r = P::kRedRamp;
      Tracks(c, 3, 6, 7, 24, frame);
      Tracks(c, 22, 6, 7, 24, frame);
      Plate(c, 9, 9, 14, 20, {P::kInk, P::kRedDark, P::kRed});
      Grille(c, 12, 27, 8, 1, P::kInk);
      Barrel(c, 13, 1, 6, 20, r);
      c.FillRect(13, 9, 6, 1, P::kInk);
      Plate(c, 12, 0, 8, 4, r);
      Barrel(c, 21, 10, 3, 16, r);
      ChamferPlate(c, 10, 14, 12, 13, 3, r);
      // The turret has just covered the gun from row 14 down; these three fills paint rows 14 to
      // 16 of the gun again, so it appears to lie on top of the turret's front.
      c.FillRect(13, 14, 6, 3, P::kInk);
      c.FillRect(14, 14, 4, 3, r.mid);
      c.FillRect(14, 14, 1, 3, r.light);
      c.FillEllipse(18.5f, 22.5f, 1.6f, 1.6f, r.dark);
      break;
    }
    default: {  // heavy: widest hull, blocky turret, short thick gun
      const Ramp& r = P::kOliveRamp;
      Tracks(c, 1, 2, 9, 28, frame);
      Tracks(c, 22, 2, 9, 28, frame);
      // A black line down the middle column of each nine-pixel tread makes it look like two belts
      // side by side.
      c.FillRect(5, 2, 1, 28, P::kInk);
      c.FillRect(26, 2, 1, 28, P::kInk);
      Plate(c, 8, 3, 16, 27, r);
      c.BevelRect(10, 5, 12, 3, {P::kInk, P::kShadow, P::kSlate});
      Grille(c, 11, 26, 10, 2, r.dark);
      Barrel(c, 13, 2, 6, 14, r);
      c.FillRect(13, 2, 6, 2, P::kInk);
      Plate(c, 9, 12, 14, 14, r);
      Plate(c, 11, 14, 10, 10, r);
      c.FillEllipse(18, 21, 1.8f, 1.8f, r.dark);
      break;
    }
  }
  return c;
}

}  // namespace

void TankPainter::AddAll(SpriteSet& set) {
  // The order here is the order in the set: all seven tanks of frame 0, then all seven of frame 1.
  for (int frame = 0; frame < 2; ++frame) {
    for (int level = 1; level <= 3; ++level)
      set.Add("player_lv" + std::to_string(level) + "_" + std::to_string(frame),
              Player(level, frame));
    for (int kind = 1; kind <= 4; ++kind)
      set.Add("enemy_" + std::to_string(kind) + "_" + std::to_string(frame), Enemy(kind, frame));
  }
}

}  // namespace content
