/*
 * Paints two sprites for each of six items and stores them under names built from kItems. Icon()
 * makes a 16 x 16 picture on a clear background; Crate() and Picture() paint their frame first and
 * blit that icon last, at its own size or doubled. The item number ties the parts together: it
 * indexes kItems and kPlates and picks the case in Icon(), so the three orders must agree.
 */
#include "assets/ItemPainter.h"

#include <cmath>
#include <string>

#include "assets/ArtPalette.h"

namespace content {

namespace {

using P = ArtPalette;

// One legend for every item icon map.
const PixelCanvas::Legend kIconColors = {
    {'k', P::kInk},   {'d', P::kShadow},    {'e', P::kSlate},     {'a', P::kAsh},
    {'w', P::kBone},  {'y', P::kGoldLight}, {'o', P::kGold},      {'g', P::kGoldDark},
    {'f', P::kFlame}, {'r', P::kRed},       {'q', P::kRedDark},   {'c', P::kWaterLight},
    {'b', P::kWater}, {'s', P::kSandLight}, {'t', P::kSand},      {'u', P::kSteelLight},
    {'m', P::kSteel}, {'v', P::kSteelDark}, {'h', P::kBrickLight}};

// Maps with their own 'k' border are used as drawn; the star and the chevrons have none and get
// theirs from Outline(). Those two shapes must stay off the canvas edge, or the ink would have no
// pixel to land on there.
PixelCanvas Icon(int item) {
  PixelCanvas c(16, 16);
  switch (item) {
    case 0:  // bomb: a black ball with a lit fuse
      c.DrawMap(0, 0,
                {"...........y....", "..........yfy...", "...........y.k..", "..........t.....",
                 ".........t......", "......kkkt......", "....kkddddkk....", "...kdeaeddddk...",
                 "..kdeawedddddk..", "..kdaweddddddk..", ".kddeeddddddddk.", ".kdddddddddddkk.",
                 ".kddddddddddddk.", "..kddddddddddk..", "...kkddddddkk...", ".....kkkkkk....."},
                kIconColors);
      break;
    case 1:  // freeze: a six-armed frost star
      c.DrawMap(0, 0,
                {"................", ".......ww.......", ".....w.cc.w.....", "......wccw......",
                 "..w....cc....w..", "...ww..cc..ww...", "....wwbccbww....", ".cccccccccccccc.",
                 ".cccccccccccccc.", "....wwbccbww....", "...ww..cc..ww...", "..w....cc....w..",
                 "......wccw......", ".....w.cc.w.....", ".......ww.......", "................"},
                kIconColors);
      c.Outline(P::kInk);
      break;
    case 2:  // life: a heart
      c.DrawMap(0, 0,
                {"................", "................", "...kkkk..kkkk...", "..krrrrkkrrrrk..",
                 ".krwwrrrrrrrrqk.", ".krwrrrrrrrrrqk.", ".krrrrrrrrrrrqk.", ".krrrrrrrrrrrqk.",
                 "..krrrrrrrrrqk..", "...krrrrrrrqk...", "....krrrrrqk....", ".....krrrqk.....",
                 "......krqk......", ".......kk.......", "................", "................"},
                kIconColors);
      break;
    case 3:  // shield: a steel crest with a gold boss
      c.DrawMap(0, 0,
                {"................", ".kkkkkkkkkkkkkk.", ".kuuuuuummmmmvk.", ".kuwwuuummmmmvk.",
                 ".kuwuuuummmmmvk.", ".kuuuuukkmmmmvk.", ".kuuuukyokmmmvk.", ".kuuuukoogkmmvk.",
                 "..kuuuukkmmmvk..", "..kuuuuummmmvk..", "...kuuuummmvk...", "....kuuummvk....",
                 ".....kuummk.....", "......kuvk......", ".......kk.......", "................"},
                kIconColors);
      break;
    case 4:  // shovel: wooden handle, steel blade
      c.DrawMap(0, 0,
                {"....kkkkkkkk....", "....kssssstk....", "....kkkstkkk....", "......kstk......",
                 "......kstk......", "......kstk......", "......kstk......", "....kkkmmkkk....",
                 "...kuuuummmvk...", "...kuwuummmvk...", "...kuwuummmvk...", "...kuuuummmvk...",
                 "....kuuummvk....", ".....kuummk.....", "......kuvk......", ".......kk......."},
                kIconColors);
      break;
    default:  // upgrade: two gold chevrons pointing up
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          float dx = std::fabs(x + 0.5f - 8.0f);
          for (int top : {2, 8}) {
            // d is how far a pixel lies below the chevron's slanted upper edge, which drops one
            // row per column away from the middle. With top 2 and x 7, dx is 0.5, so rows 2, 3 and
            // 4 give 0.5, 1.5 and 2.5: one light pixel, then two gold. Row 5 gives 3.5 and is out.
            // The limit of 6 rows ends the arms at row 7, just above the second tip on row 8.
            float d = (y - top) - dx + 1.0f;
            if (d >= 0 && d < 3.5f && y - top < 6) c.Set(x, y, d < 1.2f ? P::kGoldLight : P::kGold);
          }
        }
      }
      c.Outline(P::kInk);
      break;
  }
  return c;
}

// Each item's plate colour behind its icon.
const Ramp kPlates[6] = {
    {P::kRedDark, P::kRed, P::kBrickLight},     {P::kWaterDeep, P::kWater, P::kWaterLight},
    {P::kLeafDark, P::kLeaf, P::kLeafLight},    {P::kNight, P::kSteelDark, P::kSteel},
    {P::kOliveDark, P::kOlive, P::kOliveLight}, {P::kNight, P::kShadow, P::kSlate}};

// A gold-rimmed crate with the item's plate sunk in its middle.
PixelCanvas Crate(int item) {
  PixelCanvas c(32, 32);
  c.FillRect(1, 1, 30, 30, P::kInk);
  c.BevelRect(2, 2, 28, 28, P::kGoldRamp);
  c.BevelRect(3, 3, 26, 26, {P::kGoldDark, P::kGold, P::kGold});
  // The plate sits lower than the rim: dark on its top-left, light on its bottom-right.
  c.FillRect(5, 5, 22, 22, P::kInk);
  c.BevelRect(6, 6, 20, 20, {kPlates[item].light, kPlates[item].mid, kPlates[item].dark});
  // BevelRect leaves the top-right and bottom-left corners in its ramp's dark slot, which holds
  // the light colour here. These two full-length fills turn those corners dark.
  c.FillRect(6, 6, 20, 1, kPlates[item].dark);
  c.FillRect(6, 6, 1, 20, kPlates[item].dark);
  // The 2 x 2 studs sit on pixels 3 to 4 and 27 to 28, just outside the plate's ink, which covers
  // 5 to 26.
  for (auto [x, y] : {std::pair{3, 3}, {27, 3}, {3, 27}, {27, 27}}) {
    c.FillRect(x, y, 2, 2, P::kGoldLight);
    c.Set(x + 1, y + 1, P::kGoldDark);
  }
  // Set() overwrites instead of blending, so a clear colour erases the ink and rounds the corner.
  c.Set(1, 1, P::kClear);
  c.Set(30, 1, P::kClear);
  c.Set(1, 30, P::kClear);
  c.Set(30, 30, P::kClear);
  c.Blit(Icon(item), 8, 8);
  return c;
}

// A round badge with the icon at twice its size, for the tutorial pages.
PixelCanvas Picture(int item) {
  PixelCanvas c(48, 48);
  c.FillEllipse(24, 24, 23.5f, 23.5f, P::kInk);
  c.FillEllipse(24, 24, 22.5f, 22.5f, P::kGoldDark);
  // Shifted half a pixel up and left, the gold disc leaves about 0.5 pixels of dark gold on the
  // left and 1.5 on the right. The plate below shifts the other way, so it looks sunk.
  c.FillEllipse(23.5f, 23.5f, 21.5f, 21.5f, P::kGold);
  c.FillEllipse(24, 24, 19.5f, 19.5f, P::kInk);
  c.FillEllipse(24, 24, 18.5f, 18.5f, kPlates[item].dark);
  c.FillEllipse(24.5f, 24.5f, 17.5f, 17.5f, kPlates[item].mid);
  c.Blit(Icon(item).Scaled(2), 8, 8);
  return c;
}

}  // namespace

void ItemPainter::AddAll(SpriteSet& set) {
  for (int i = 0; i < 6; ++i) {
    set.Add(std::string("crate_") + kItems[i], Crate(i));
    set.Add(std::string("item_picture_") + kItems[i], Picture(i));
  }
}

}  // namespace content
