/*
 * Draws on small canvases, packs rectangles into an atlas and reads back pixels, positions and log
 * lines. Colours are packed with alpha in the lowest byte, and a pixel of 0 is clear. Refused
 * input is checked twice: by what the caller gets back, such as an empty canvas or a null pointer,
 * and in several tests by the line found in a log capture opened before the call.
 */
#include "assets/PixelCanvas.h"

#include <gtest/gtest.h>

#include "assets/AtlasPacker.h"
#include "assets/PixelFont.h"
#include "assets/SpriteSet.h"
#include "engine/Log.h"

namespace content {
namespace {

constexpr uint32_t kRed = 0xff0000ffu, kBlue = 0x0000ffffu;

TEST(PixelCanvasTest, DrawingClipsAtTheEdges) {
  PixelCanvas c(4, 3);
  // The last two arguments are a size, not a corner: columns and rows -2 to 1 are covered, so (1,
  // 1) is red and (2, 0) stays clear.
  c.FillRect(-2, -2, 4, 4, kRed);
  c.Line(-5, 2, 10, 2, kBlue);
  c.Set(4, 0, kBlue);
  EXPECT_EQ(c.Get(0, 0), kRed);
  EXPECT_EQ(c.Get(1, 1), kRed);
  EXPECT_EQ(c.Get(2, 0), 0u);
  EXPECT_EQ(c.Get(3, 2), kBlue);
  EXPECT_EQ(c.Get(-1, 0), 0u);
  EXPECT_EQ(PixelCanvas(-3, 5).pixels().size(), 0u);
}

TEST(PixelCanvasTest, TranslucentPixelsDitherOverPaintAndCopyOntoClear) {
  PixelCanvas glass(4, 4);
  glass.FillRect(0, 0, 4, 4, kBlue & 0xffffff80u);
  PixelCanvas over(4, 8);
  over.FillRect(0, 0, 4, 4, kRed);
  over.Blit(glass, 0, 0);
  // The second copy lands on untouched rows 4 to 7, where the source alpha of 0x80 must survive
  // instead of being dithered.
  over.Blit(glass, 0, 4);
  int blue = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint32_t p = over.Get(x, y);
      EXPECT_TRUE(p == kRed || p == kBlue) << std::hex << p;  // no blended colour
      blue += p == kBlue;
    }
  EXPECT_EQ(blue, 8);  // half alpha covers half the pixels
  EXPECT_EQ(over.Get(2, 6), kBlue & 0xffffff80u);
}

TEST(PixelCanvasTest, BadMapCharactersAndGlyphsAreLoggedAndLeftClear) {
  eg::LogCapture log;
  PixelCanvas c(3, 1);
  c.DrawMap(0, 0, {"r?r"}, {{'r', kRed}});
  EXPECT_EQ(c.Get(0, 0), kRed);
  EXPECT_EQ(c.Get(1, 0), 0u);
  EXPECT_TRUE(log.Contains("PixelCanvas: pixel map character '?' has no colour"));

  PixelCanvas t(PixelFont::TextWidth("A~", 1), PixelFont::kGlyphHeight);
  PixelFont::Draw(t, 0, 0, "A~", 1, kRed);
  EXPECT_TRUE(log.Contains("PixelFont: no glyph for '~'"));
  int painted = 0;
  for (uint32_t p : t.pixels()) painted += p != 0;
  EXPECT_GT(painted, 0);
  // Columns from kGlyphWidth + 1 on belong to the second character, so the unknown '~' takes up
  // width but paints nothing.
  for (int y = 0; y < t.height(); ++y)
    for (int x = PixelFont::kGlyphWidth + 1; x < t.width(); ++x) EXPECT_EQ(t.Get(x, y), 0u);
}

TEST(PixelCanvasTest, SpriteSetKeepsTheFirstOfANameAndRefusesEmptyOnes) {
  eg::LogCapture log;
  SpriteSet set;
  PixelCanvas red(1, 1), blue(1, 1);
  red.Set(0, 0, kRed);
  blue.Set(0, 0, kBlue);
  set.Add("dot", red);
  set.Add("dot", blue);
  set.Add("nothing", PixelCanvas());
  ASSERT_EQ(set.sprites().size(), 1u);
  EXPECT_EQ(set.Get("dot").Get(0, 0), kRed);
  EXPECT_EQ(set.Find("nothing"), nullptr);
  EXPECT_EQ(set.Get("missing").width(), 0);
  EXPECT_TRUE(log.Contains("SpriteSet: sprite dot painted twice; the first one stays"));
  EXPECT_TRUE(log.Contains("SpriteSet: sprite nothing is empty; left out"));
  EXPECT_TRUE(log.Contains("SpriteSet: no sprite missing"));
}

TEST(AtlasPackerTest, FillsGapsBesideTallRectsAndRefusesMisfits) {
  AtlasPacker packer(10);
  auto tall = packer.Add(4, 10);
  auto a = packer.Add(6, 3);
  auto b = packer.Add(6, 3);
  ASSERT_TRUE(tall && a && b);
  EXPECT_EQ(a->x, 4);
  EXPECT_EQ(a->y, 0);
  EXPECT_EQ(b->x, 4);
  EXPECT_EQ(b->y, 3);  // stacked beside the tall one, not below it
  EXPECT_EQ(packer.usedHeight(), 10);
  EXPECT_FALSE(packer.Add(11, 1));
  EXPECT_FALSE(packer.Add(0, 5));
  // A full-width rect cannot use the gap beside the tall one, so it starts at the used height of
  // 10.
  auto wide = packer.Add(10, 2);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->y, 10);
}

}  // namespace
}  // namespace content
