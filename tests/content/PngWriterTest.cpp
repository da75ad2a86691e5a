/*
 * Holds the PNG encoder to outside references: standard check values for its two checksums and a
 * full decode by SDL_image for its picture. Pixels go in as 32-bit values with red in the top
 * byte, are encoded in memory and come back through an SDL surface to be compared one by one. Bad
 * sizes and an unwritable path must give an empty or false result plus a log line.
 */
#include "assets/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace content {
namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(PngWriterTest, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xcbf43926u);
  EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11e60398u);
  EXPECT_EQ(PngWriter::Crc32({}), 0u);
  EXPECT_EQ(PngWriter::Adler32({}), 1u);
}

// An independent reader (SDL_image's libpng) must get back every pixel, also across several
// stored deflate blocks.
TEST(PngWriterTest, AnotherReaderDecodesTheSamePixels) {
  constexpr int kW = 300, kH = 70;  // 84 000 raw bytes: two stored blocks
  std::vector<uint32_t> pixels(kW * kH);
  // Every third pixel keeps a varying low byte as its alpha, the rest are opaque: i = 3 gives
  // alpha 0x13, i = 4 gives 0xff.
  for (int i = 0; i < kW * kH; ++i)
    pixels[i] = static_cast<uint32_t>(i) * 2654435761u | (i % 3 == 0 ? 0u : 0xffu);
  std::vector<uint8_t> png = PngWriter::Encode(kW, kH, pixels);
  ASSERT_FALSE(png.empty());

  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
  // This frees only the reader; the bytes stay with the vector.
  SDL_RWclose(rw);
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, kW);
  ASSERT_EQ(rgba->h, kH);
  int wrong = 0;
  for (int y = 0; y < kH; ++y) {
    // Pitch counts bytes and may include padding, so the row is found before the cast to pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                        y * rgba->pitch);
    for (int x = 0; x < kW; ++x) wrong += row[x] != pixels[y * kW + x];
  }
  SDL_FreeSurface(rgba);
  EXPECT_EQ(wrong, 0);
}

TEST(PngWriterTest, MismatchedSizesGiveNothingAndALogLine) {
  eg::LogCapture log;
  EXPECT_TRUE(PngWriter::Encode(4, 4, std::vector<uint32_t>(15)).empty());
  // Zero pixels do match 0x0, yet an empty image is still refused.
  EXPECT_TRUE(PngWriter::Encode(0, 0, {}).empty());
  EXPECT_TRUE(log.Contains("PngWriter: image size 4x4 does not match 15 pixels"));
  EXPECT_TRUE(log.Contains("PngWriter: image size 0x0 does not match 0 pixels"));
  EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/x.png", 1, 1, {0xffffffffu}));
  EXPECT_TRUE(log.Contains("PngWriter: cannot write /nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace content
