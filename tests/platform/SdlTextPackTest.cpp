// The text pack gives exactly the pictures SDL_ttf draws, and a pack that is not the one made
// for this font and build is never used; the cache keeps one picture per whole key while in use.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextPack.h"
#include "platform/sdl/SdlTextRasteriser.h"
#include "platform/sdl/SdlWindow.h"
#include "support/TempDir.h"

namespace {

using eg::sdl::SdlTextCache;
using eg::sdl::SdlTextKey;
using eg::sdl::SdlTextPack;
using Align = SdlTextKey::Align;

// Between them the keys cover wrapping, a line break in the text, a wrap width of 0 and all three
// alignments. The fields are text, pixel size, wrap width and alignment. The picture counts below
// come from this list's size, so keys can be added, but each must be distinct.
const std::vector<SdlTextKey> kKeys = {
    {"START", 34, 256, Align::Center},
    {"SELECT STAGE", 44, 200, Align::Left},  // wrapped onto two lines
    {"x 3\nLEVEL 12", 21, 0, Align::Right},
    {"SCORE 12,400", 7, 51, Align::Center},
};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement and the file can be read back at once.
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The pictures SDL_ttf draws of `keys` with `font`.
std::vector<SdlTextPack::Picture> Drawn(const std::vector<SdlTextKey>& keys,
                                        const std::string& font) {
  eg::sdl::SdlTextRasteriser rasteriser(font);
  std::vector<SdlTextPack::Picture> pictures;
  for (const SdlTextKey& key : keys) {
    SDL_Surface* surface = rasteriser.Render(key);
    // A key that fails is reported and left out, so the result can be shorter than `keys` while
    // the test goes on.
    if (!surface) {
      ADD_FAILURE() << "SDL_ttf drew no '" << key.text << "': " << SDL_GetError();
      continue;
    }
    auto picture = SdlTextPack::FromSurface(key, *surface);
    // The surface goes before the picture is stored, so the picture must not depend on the
    // surface's pixels.
    SDL_FreeSurface(surface);
    if (!picture) {
      ADD_FAILURE() << picture.error();
      continue;
    }
    pictures.push_back(std::move(picture).value());
  }
  return pictures;
}

// Every pixel of a surface, row by row without padding.
std::vector<uint32_t> Pixels(const SDL_Surface& s) {
  std::vector<uint32_t> out;
  for (int y = 0; y < s.h; ++y) {
    // The pitch is in bytes and may exceed four times the width, so the row is found with a byte
    // pointer and then read as 32-bit pixels. Surfaces of another depth would be misread.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) +
                                                        static_cast<ptrdiff_t>(y) * s.pitch);
    out.insert(out.end(), row, row + s.w);
  }
  return out;
}

// Draws each packed picture again from its own key, with the same default font, and compares the
// two surfaces. An empty pack fails first, since the loop would otherwise pass without checking
// anything.
TEST(SdlTextPack, TheBuiltPackHoldsExactlyWhatSdlTtfDraws) {
  const std::filesystem::path built = std::filesystem::path(EG_BINARY_DIR) / SdlTextPack::kFileName;
  auto pack = SdlTextPack::Read(built, SdlTextCache::kDefaultFont);
  ASSERT_TRUE(pack) << pack.error();
  ASSERT_FALSE(pack.value().pictures().empty());
  eg::sdl::SdlTextRasteriser rasteriser(SdlTextCache::kDefaultFont);
  for (const auto& [id, picture] : pack.value().pictures()) {
    EXPECT_EQ(id, picture.key.Id());
    SDL_Surface* drawn = rasteriser.Render(picture.key);
    ASSERT_TRUE(drawn) << picture.key.text << ": " << SDL_GetError();
    SDL_Surface* packed = SdlTextPack::ToSurface(picture);
    ASSERT_TRUE(packed);
    // Pixels compares raw 32-bit words, which mean the same colours only when both formats agree.
    EXPECT_EQ(packed->format->format, drawn->format->format);
    EXPECT_EQ(packed->w, drawn->w) << picture.key.text;
    EXPECT_EQ(packed->h, drawn->h) << picture.key.text;
    // SDL passes a surface's blend mode on to a texture created from it, so a difference here
    // could change how the text is drawn even with equal pixels.
    SDL_BlendMode packedBlend, drawnBlend;
    SDL_GetSurfaceBlendMode(packed, &packedBlend);
    SDL_GetSurfaceBlendMode(drawn, &drawnBlend);
    EXPECT_EQ(packedBlend, drawnBlend);
    EXPECT_TRUE(Pixels(*packed) == Pixels(*drawn)) << picture.key.text;
    SDL_FreeSurface(packed);
    SDL_FreeSurface(drawn);
  }
}

// A live software renderer on a hidden dummy window, and a pack of kKeys made for a copy of
// the game's font (so a test can change the font under it).
class TextPackFiles : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!window.Open("test", 640, 360, {.hidden = true, .softwareRenderer = true}))
      GTEST_SKIP() << "no SDL video: " << window.error();
    // The copy has to exist before the pack is written, because Write is given the font's path and
    // the pack is tied to that font.
    std::filesystem::copy_file(SdlTextCache::kDefaultFont, font);
    // Write returns an error text on failure and nothing on success, so an empty result is the
    // good one.
    const auto failed = SdlTextPack::Write(pack, font, Drawn(kKeys, font));
    ASSERT_FALSE(failed) << *failed;
  }

  // What the renderer shows of each key's picture drawn tinted at the top left.
  std::vector<std::vector<uint8_t>> Shown(SdlTextCache& cache) {
    std::vector<std::vector<uint8_t>> shown;
    for (const SdlTextKey& key : kKeys) {
      // Clearing to a fixed colour removes the previous key's text. The tint and partial alpha set
      // below make the comparison cover blending and colour modulation as well as the plain glyph
      // shapes.
      SDL_SetRenderDrawColor(window.renderer(), 20, 30, 40, 255);
      SDL_RenderClear(window.renderer());
      const SdlTextCache::Picture p = cache.Get(key.text, key.pixelSize, key.wrapWidth, key.align);
      EXPECT_TRUE(p.texture) << key.text;
      // A key without a texture adds no entry, so the entries after it move up by one.
      if (!p.texture) continue;
      SDL_SetTextureColorMod(p.texture, 250, 180, 40);
      SDL_SetTextureAlphaMod(p.texture, 200);
      const SDL_Rect to{3, 5, p.width, p.height};
      SDL_RenderCopy(window.renderer(), p.texture, nullptr, &to);
      // Three bytes for each of 640 x 360 pixels, matching the RGB24 format and the row length of
      // 640 * 3 passed to the read.
      std::vector<uint8_t> rgb(640 * 360 * 3);
      SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), 640 * 3);
      shown.push_back(std::move(rgb));
    }
    return shown;
  }

  eg::sdl::SdlWindow window;
  // Declared before the two paths because their initialisers call dir.path(), and members are
  // initialised in order of declaration.
  TempDir dir;
  const std::string font = (dir.path() / "font.ttf").string();
  const std::filesystem::path pack = dir.path() / "texts.pack";
};

TEST_F(TextPackFiles, PackedTextsShowAsSdlTtfDrawsThem) {
  eg::LogCapture log;
  SdlTextCache packed(window.renderer(), {font, pack});
  // An empty pack path means the cache works without a pack and logs nothing about it, which makes
  // it the reference for SDL_ttf's own drawing.
  SdlTextCache drawn(window.renderer(), {font, {}});
  EXPECT_TRUE(Shown(packed) == Shown(drawn));
  EXPECT_EQ(packed.picturesFromPack(), static_cast<long>(kKeys.size()));
  EXPECT_EQ(drawn.picturesFromPack(), 0);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  // A key the pack lacks, even by its wrap width alone, is drawn with SDL_ttf.
  EXPECT_TRUE(packed.Get("START", 34, 255, Align::Center).texture);
  // The extra picture counts as made but not as taken from the pack: with four keys, five made and
  // four from the pack.
  EXPECT_EQ(packed.picturesMade(), static_cast<long>(kKeys.size()) + 1);
  EXPECT_EQ(packed.picturesFromPack(), static_cast<long>(kKeys.size()));
}

TEST_F(TextPackFiles, APackThatIsNotTheOneMadeForThisFontIsNotUsed) {
  const std::vector<uint8_t> good = ReadBytes(pack);
  const std::vector<uint8_t> fontBytes = ReadBytes(font);
  // Flips the lowest bit of one byte in a copy of the good pack, leaving its length as it was. By
  // the errors expected below, offset 8 falls in the format version and offset 12 in the SDL_ttf
  // version.
  auto changed = [&](size_t at) {
    std::vector<uint8_t> bytes = good;
    bytes[at] ^= 0x01;
    return bytes;
  };
  const struct {
    const char* name;
    std::function<void()> spoil;
    const char* error;
  } cases[] = {
      {"missing", [&] { std::filesystem::remove(pack); }, "no text pack"},
      {"empty", [&] { WriteBytes(pack, {}); }, "cut short"},
      {"another kind of file", [&] { WriteBytes(pack, std::vector<uint8_t>(64, 'x')); },
       "not a text pack"},
      {"cut in half",
       [&] {
         WriteBytes(pack, {good.begin(), good.begin() + static_cast<long>(good.size() / 2)});
       },
       "damaged or cut short"},
      {"last byte lost",
       [&] {
         WriteBytes(pack, {good.begin(), good.end() - 1});
       },
       "damaged or cut short"},
      {"a pixel changed", [&] { WriteBytes(pack, changed(good.size() - 100)); },
       "damaged or cut short"},
      {"another version", [&] { WriteBytes(pack, changed(8)); }, "is version"},
      {"another SDL_ttf", [&] { WriteBytes(pack, changed(12)); }, "made with SDL_ttf"},
      {"font grown",
       [&] {
         // One byte more at the end changes the font's size and nothing before it.
         std::vector<uint8_t> bytes = fontBytes;
         bytes.push_back(0);
         WriteBytes(font, bytes);
       },
       "made for another font"},
      {"font changed, same size",
       [&] {
         std::vector<uint8_t> bytes = fontBytes;
         // One bit in the middle changes while the size stays equal, so comparing file sizes alone
         // would miss it.
         bytes[bytes.size() / 2] ^= 0x01;
         WriteBytes(font, bytes);
       },
       "made for another font"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Pack and font are both restored before each case, since the previous one may have removed or
    // altered either. Spoiling comes last, or the restore would undo it.
    WriteBytes(pack, good);
    WriteBytes(font, fontBytes);
    c.spoil();
    auto read = SdlTextPack::Read(pack, font);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find(c.error), std::string::npos) << read.error();
    if (std::string(c.name).starts_with("font")) continue;  // SDL_ttf would draw other glyphs

    // One line, and every text drawn with SDL_ttf as it would be without a pack.
    eg::LogCapture log;
    SdlTextCache cache(window.renderer(), {font, pack});
    SdlTextCache drawn(window.renderer(), {font, {}});
    EXPECT_TRUE(Shown(cache) == Shown(drawn));
    EXPECT_EQ(cache.picturesFromPack(), 0);
    // Four texts are asked of the cache, yet the refused pack is reported once rather than per
    // text. The assertion stops the test before the lines below index an empty log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].starts_with("Text: ")) << log.lines()[0];
    EXPECT_TRUE(log.lines()[0].ends_with("; drawing its texts with SDL_ttf")) << log.lines()[0];
  }
}

}  // namespace

TEST_F(TextPackFiles, APictureIsKeptPerWholeKeyUntilUnusedForAWhile) {
  // No pack is given, so every picture has to be drawn and picturesMade counts each miss.
  SdlTextCache cache(window.renderer(), {font, {}});
  // Keys that differ in one part each are different pictures.
  const std::vector<SdlTextKey> keys = {
      {"START", 34, 256, Align::Center}, {"STAR", 34, 256, Align::Center},
      {"START", 33, 256, Align::Center}, {"START", 34, 255, Align::Center},
      {"START", 34, 256, Align::Left},
  };
  // The second round asks for the same five keys and must find them all, so ten requests leave
  // five pictures made.
  for (int round = 0; round < 2; ++round)
    for (const SdlTextKey& key : keys)
      EXPECT_TRUE(cache.Get(key.text, key.pixelSize, key.wrapWidth, key.align).texture) << key.text;
  EXPECT_EQ(cache.picturesMade(), static_cast<long>(keys.size()));
  EXPECT_EQ(cache.keys().size(), keys.size());

  // Only the picture still in use survives; one asked for again after being freed is remade.
  for (int frame = 0; frame < SdlTextCache::kKeepFrames + 60; ++frame) {
    // Asking for the first key before each EndFrame keeps it fresh while the other four go unused.
    // The loop runs 60 frames past kKeepFrames, so the test does not depend on the exact frame in
    // which they are freed.
    cache.Get(keys[0].text, keys[0].pixelSize, keys[0].wrapWidth, keys[0].align);
    cache.EndFrame();
  }
  const std::vector<SdlTextKey> held = cache.keys();
  ASSERT_EQ(held.size(), 1U);
  EXPECT_EQ(held[0].Id(), keys[0].Id());
  // This key was freed, so it is drawn again and the count goes from five to six. That total also
  // shows that the first key was never redrawn during the long loop.
  cache.Get(keys[1].text, keys[1].pixelSize, keys[1].wrapWidth, keys[1].align);
  EXPECT_EQ(cache.picturesMade(), static_cast<long>(keys.size()) + 1);
}
