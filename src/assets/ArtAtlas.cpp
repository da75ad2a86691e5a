/*
 * Paints the sprites, packs them onto one sheet and hands the pixels out in the renderer's format,
 * or takes layout and pixels from a prebuilt file. UseFile must store its choice before the first
 * Get or WriteGameTexture, because the shared atlas is made once, on first use. Opening a file
 * brings in only the layout; WriteTexture reads the pixels later. A failed read at either step
 * logs a warning and falls back to Build.
 */
#include "assets/ArtAtlas.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "assets/ArtAtlasFile.h"
#include "assets/AtlasPacker.h"
#include "assets/EffectPainter.h"
#include "assets/ItemPainter.h"
#include "assets/SpriteSet.h"
#include "assets/TankPainter.h"
#include "assets/TerrainPainter.h"
#include "assets/TutorialPainter.h"
#include "assets/UiPainter.h"
#include "engine/Log.h"

namespace content {

namespace {

// Clear pixels left between neighbours so nothing bleeds across when sampling.
constexpr int kGap = 1;

// Doubles from 1, so 600 gives 1024, 1024 stays 1024 and anything below 1 gives 1. `v` must not
// exceed 2^30, the largest power of two an int holds.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

struct GameFile {
  std::filesystem::path file;
  uint64_t id = 0;
};

std::optional<GameFile>& ChosenFile() {
  static std::optional<GameFile> chosen;
  return chosen;
}

ArtAtlas& Shared() {
  static ArtAtlas atlas =
      ChosenFile() ? ArtAtlas::Open(ChosenFile()->file, ChosenFile()->id) : ArtAtlas::Build();
  return atlas;
}

void PaintInstead(const std::string& why) {
  eg::Warn("ArtAtlas: " + why + "; painting the art instead");
}

}  // namespace

void ArtAtlas::UseFile(std::filesystem::path file, uint64_t id) {
  ChosenFile() = GameFile{std::move(file), id};
}

const ArtAtlas& ArtAtlas::Get() {
  return Shared();
}

bool ArtAtlas::WriteGameTexture(std::span<uint32_t> argb, std::span<uint64_t> opaque) {
  return Shared().WriteTexture(argb, opaque);
}

ArtAtlas ArtAtlas::Open(const std::filesystem::path& file, uint64_t id) {
  eg::Result<ArtAtlas> read = ArtAtlasFile::ReadLayout(file, id);
  if (read) return std::move(read).value();
  PaintInstead(read.error());
  return Build();
}

bool ArtAtlas::WriteTexture(std::span<uint32_t> argb, std::span<uint64_t> opaque) {
  const size_t count = static_cast<size_t>(width_) * height_;
  // Checked before anything is read or given up, so a call with wrong sizes leaves the atlas as it
  // was.
  if (argb.size() != count || opaque.size() != OpaqueWords(count)) return false;
  if (filePixels_) {
    const std::optional<std::string> fault = ArtAtlasFile::ReadPixels(*this, argb, opaque);
    if (!fault) return true;
    PaintInstead(*fault);
    // Forgetting the file sends this call and later ones down the painting path, so the warning is
    // not repeated.
    filePixels_.reset();
  }
  // Painting again gives the file's layout too: the file matched this build's id.
  const std::vector<uint32_t> rgba = pixels_.empty() ? Build().pixels_ : std::exchange(pixels_, {});
  // ToTexture runs over the length of `rgba`, so a larger painting would write past the end of
  // `argb`.
  if (rgba.size() != count) return false;
  ToTexture(rgba, argb, opaque);
  return true;
}

void ArtAtlas::ToTexture(std::span<const uint32_t> rgba, std::span<uint32_t> argb,
                         std::span<uint64_t> opaque) {
  for (size_t word = 0; word < opaque.size(); ++word) {
    // A word covers 64 pixels. 100 pixels take two words, the second ending at pixel 100 with its
    // upper 28 bits left 0.
    const size_t first = word * 64, end = std::min(first + 64, rgba.size());
    uint64_t bits = 0;
    for (size_t i = first; i < end; ++i) {
      const uint32_t p = rgba[i];
      // Only alpha 255 counts as opaque. The next line moves alpha from the low byte to the high
      // one: 0x1a1423ff becomes 0xff1a1423.
      bits |= static_cast<uint64_t>((p & 0xFF) == 0xFF) << (i - first);
      argb[i] = (p >> 8) | (p << 24);
    }
    opaque[word] = bits;
  }
}

ArtAtlas ArtAtlas::Build() {
  SpriteSet set;
  TankPainter::AddAll(set);
  TerrainPainter::AddAll(set);
  EffectPainter::AddAll(set);
  ItemPainter::AddAll(set);
  UiPainter::AddAll(set);
  TutorialPainter::AddAll(set);  // made of the sprites above

  const auto& sprites = set.sprites();
  // Tallest first, then widest, then by name: a tight and repeatable packing.
  std::vector<size_t> order(sprites.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const PixelCanvas& ca = sprites[a].second;
    const PixelCanvas& cb = sprites[b].second;
    if (ca.height() != cb.height()) return ca.height() > cb.height();
    if (ca.width() != cb.width()) return ca.width() > cb.width();
    // std::sort may reorder equal elements, so without the name two sprites of one size could swap
    // places between library implementations.
    return sprites[a].first < sprites[b].first;
  });

  ArtAtlas atlas;
  atlas.width_ = kWidth;
  AtlasPacker packer(kWidth);
  for (size_t i : order) {
    const auto& [name, canvas] = sprites[i];
    // The gap lies to the right of and below the sprite and counts against the width, so the
    // widest sprite that fits is 1023 pixels. The stored rectangle leaves the gap out.
    auto place = packer.Add(canvas.width() + kGap, canvas.height() + kGap);
    if (!place) {
      eg::Warn("ArtAtlas: sprite " + name + " is wider than the atlas; left out");
      continue;
    }
    atlas.rects_[name] =
        SpriteRect{place->x, place->y, canvas.width(), canvas.height(), kPixelsPerUnit};
  }
  // The height is known only once everything is placed, which is why pixels are allocated and
  // copied in a second pass.
  atlas.height_ = NextPowerOfTwo(std::max(1, packer.usedHeight()));
  atlas.pixels_.assign(static_cast<size_t>(atlas.width_) * atlas.height_, 0u);
  for (const auto& [name, canvas] : sprites) {
    auto it = atlas.rects_.find(name);
    if (it == atlas.rects_.end()) continue;
    const SpriteRect& r = it->second;
    // Copied row by row because atlas rows are longer: a sprite at x 17, y 0 starts its second row
    // at index 1024 + 17 = 1041.
    for (int y = 0; y < r.h; ++y) {
      const uint32_t* src = canvas.pixels().data() + static_cast<size_t>(y) * r.w;
      std::copy(
          src, src + r.w,
          atlas.pixels_.begin() + static_cast<std::ptrdiff_t>((r.y + y) * atlas.width_ + r.x));
    }
  }
  return atlas;
}

const SpriteRect* ArtAtlas::Find(std::string_view name) const {
  auto it = rects_.find(name);
  return it == rects_.end() ? nullptr : &it->second;
}

std::vector<std::string_view> ArtAtlas::Names() const {
  std::vector<std::string_view> names;
  names.reserve(rects_.size());
  for (const auto& entry : rects_) names.emplace_back(entry.first);
  return names;
}

}  // namespace content
