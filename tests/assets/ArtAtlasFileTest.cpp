/*
 * Checks the atlas file by a round trip: the atlas painted in code is written, opened again with
 * the id that writing returned, and compared by layout and by the texture it yields. One painted
 * atlas and the texture made from it serve the tests as reference. Making a texture takes the
 * pixels out of a painted atlas, so the reference texture is made from a copy. A spoilt file must
 * still lead to the same picture, painted afresh, with a single log line that says why.
 */
#include "assets/ArtAtlasFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/ArtAtlas.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace content {
namespace {

namespace fs = std::filesystem;

/// What the renderer is given: the texture's pixels and their opacity bits.
struct Texture {
  // One word per pixel with alpha in the top byte; the atlas itself keeps alpha in the lowest
  // byte.
  std::vector<uint32_t> argb;
  // One bit per pixel, lowest bit first, so pixel 64 is bit 0 of the second word.
  std::vector<uint64_t> opaque;
  bool operator==(const Texture&) const = default;
};

// Needs a non-const atlas because the upload may use up its pixels. Both buffers get their full
// size first, as WriteTexture fills what it is handed.
Texture TextureOf(ArtAtlas& atlas) {
  const size_t count = static_cast<size_t>(atlas.width()) * atlas.height();
  Texture t{std::vector<uint32_t>(count), std::vector<uint64_t>(ArtAtlas::OpaqueWords(count))};
  EXPECT_TRUE(atlas.WriteTexture(t.argb, t.opaque));
  return t;
}

// Painted once, on first use, and handed out as const so that no test can take its pixels.
const ArtAtlas& Painted() {
  static const ArtAtlas atlas = ArtAtlas::Build();
  return atlas;
}

const Texture& PaintedTexture() {
  static const Texture texture = [] {
    ArtAtlas copy = Painted();
    return TextureOf(copy);
  }();
  return texture;
}

// Equal name lists are asserted before the loop, so both lookups find a sprite and the pointers
// can be followed. A failed assert leaves only this helper; the calling test goes on.
void ExpectSameLayout(const ArtAtlas& a, const ArtAtlas& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  ASSERT_EQ(a.Names(), b.Names());
  for (std::string_view name : a.Names()) {
    const SpriteRect *p = a.Find(name), *q = b.Find(name);
    EXPECT_TRUE(p->x == q->x && p->y == q->y && p->w == q->w && p->h == q->h &&
                p->pixelsPerUnit == q->pixelsPerUnit)
        << name;
  }
}

// Mode "r+b" keeps the existing content, so only the given bytes change.
void Overwrite(const fs::path& file, long at, const std::string& bytes) {
  std::FILE* f = std::fopen(file.string().c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fseek(f, at, SEEK_SET);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void Flip(const fs::path& file, long at) {
  std::FILE* f = std::fopen(file.string().c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fseek(f, at, SEEK_SET);
  const int c = std::fgetc(f);
  // Reading moved the position on by one, so it has to be set back; C also asks for a seek between
  // reading and writing the same stream.
  std::fseek(f, at, SEEK_SET);
  // XOR with one bit changes the byte whatever its value was.
  std::fputc(c ^ 0x10, f);
  std::fclose(f);
}

TEST(ArtAtlasFileTest, TextureFormIsArgbWithABitPerOpaquePixel) {
  // 65 pixels: the opacity bits run into a second word.
  std::vector<uint32_t> rgba(65, 0x11223300u);
  // RGBA turns into ARGB by moving the lowest byte to the top: 0x112233FF becomes 0xFF112233.
  rgba[0] = 0x112233FFu;
  rgba[63] = 0xAABBCCFFu;
  rgba[64] = 0x010203FFu;
  rgba[1] = 0x445566FEu;  // nearly opaque is not opaque
  std::vector<uint32_t> argb(65);
  std::vector<uint64_t> opaque(ArtAtlas::OpaqueWords(65));
  ASSERT_EQ(opaque.size(), 2u);
  ArtAtlas::ToTexture(rgba, argb, opaque);
  EXPECT_EQ(argb[0], 0xFF112233u);
  EXPECT_EQ(argb[1], 0xFE445566u);
  EXPECT_EQ(argb[2], 0x00112233u);
  EXPECT_EQ(argb[63], 0xFFAABBCCu);
  EXPECT_EQ(argb[64], 0xFF010203u);
  // Pixels 0 and 63 are opaque and fill the two ends of the first word; pixel 1, with alpha 0xFE,
  // leaves its bit clear.
  EXPECT_EQ(opaque[0], 1ull | (1ull << 63));
  EXPECT_EQ(opaque[1], 1ull);
}

TEST(ArtAtlasFileTest, AGoodFileGivesThePaintedAtlasExactly) {
  TempDir dir;
  const fs::path file = dir.path() / ArtAtlasFile::kFileName;
  const eg::Result<uint64_t> id = ArtAtlasFile::Write(Painted(), file);
  ASSERT_TRUE(id) << id.error();

  // Capturing starts after the write, so the lines can only come from opening and uploading.
  eg::LogCapture log;
  ArtAtlas read = ArtAtlas::Open(file, id.value());
  EXPECT_TRUE(read.pixels().empty()) << "the pixels stay in the file until uploaded";
  ExpectSameLayout(read, Painted());
  EXPECT_TRUE(TextureOf(read) == PaintedTexture());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // A second upload (a device reset) reads the file again.
  EXPECT_TRUE(TextureOf(read) == PaintedTexture());

  // The same art gives the same file, so a rebuild keeps the id the game was built with.
  const eg::Result<uint64_t> again = ArtAtlasFile::Write(ArtAtlas::Build(), dir.path() / "again");
  ASSERT_TRUE(again);
  // The second file has another name, so the id may not depend on the path.
  EXPECT_EQ(again.value(), id.value());
}

TEST(ArtAtlasFileTest, ABadFileIsNeverTrustedAndTheArtIsPainted) {
  const long header = 40;
  struct Case {
    const char* name;
    // Gets the id by reference, so a case can leave the file whole and ask for a different id
    // instead.
    std::function<void(const fs::path&, uint64_t& id)> spoil;
    // A piece of the expected log line; it shows that the right check caught the damage.
    const char* why;
    bool afterOpening = false;  // spoilt between reading the layout and the pixels
  };
  const std::vector<Case> cases = {
      {"missing", [](const fs::path& f, uint64_t&) { fs::remove(f); }, "no atlas file"},
      {"cut in the header", [](const fs::path& f, uint64_t&) { fs::resize_file(f, 20); },
       "shorter than its header"},
      {"cut in the pixels",
       [](const fs::path& f, uint64_t&) { fs::resize_file(f, fs::file_size(f) - 4096); },
       "bytes long, not"},
      {"longer", [](const fs::path& f, uint64_t&) { fs::resize_file(f, fs::file_size(f) + 8); },
       "bytes long, not"},
      {"wrong magic", [](const fs::path& f, uint64_t&) { Overwrite(f, 0, "PNG!"); },
       "not an atlas file"},
      {"another version", [](const fs::path& f, uint64_t&) { Flip(f, 4); }, "of version"},
      {"another build's", [](const fs::path&, uint64_t& id) { ++id; }, "made by another build"},
      {"damaged layout", [](const fs::path& f, uint64_t&) { Flip(f, header + 6); },
       "damaged layout"},
      {"damaged pixel",
       [](const fs::path& f, uint64_t&) { Flip(f, static_cast<long>(fs::file_size(f)) / 2); },
       "damaged pixels"},
      {"damaged opacity bit",
       [](const fs::path& f, uint64_t&) { Flip(f, static_cast<long>(fs::file_size(f)) - 1); },
       "damaged pixels"},
      {"cut once opened",
       [](const fs::path& f, uint64_t&) { fs::resize_file(f, fs::file_size(f) / 2); }, "cut short",
       true},
      {"grown once opened",
       [](const fs::path& f, uint64_t&) { fs::resize_file(f, fs::file_size(f) + 8); },
       "longer than its pixels", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder and file for each case, so that no damage carries over to the next.
    TempDir dir;
    const fs::path file = dir.path() / ArtAtlasFile::kFileName;
    const eg::Result<uint64_t> written = ArtAtlasFile::Write(Painted(), file);
    ASSERT_TRUE(written);
    uint64_t id = written.value();
    eg::LogCapture log;
    if (!c.afterOpening) c.spoil(file, id);
    ArtAtlas atlas = ArtAtlas::Open(file, id);
    // The length was still right when the layout was read, so only the later reading of the pixels
    // can notice the change.
    if (c.afterOpening) c.spoil(file, id);
    ExpectSameLayout(atlas, Painted());
    EXPECT_TRUE(TextureOf(atlas) == PaintedTexture());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("painting the art instead"), std::string::npos);
    // Once painted it stays painted: a later upload neither reads the file nor logs again.
    EXPECT_TRUE(TextureOf(atlas) == PaintedTexture());
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST(ArtAtlasFileTest, WritingNeedsThePixels) {
  TempDir dir;
  const fs::path file = dir.path() / ArtAtlasFile::kFileName;
  ArtAtlas taken = Painted();
  ASSERT_TRUE(TextureOf(taken) == PaintedTexture());  // takes the pixels
  // An atlas without pixels gives an error, and not even an empty file may be left behind.
  EXPECT_FALSE(ArtAtlasFile::Write(taken, file));
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace content
