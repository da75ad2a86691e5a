/*
 * Saves a painted atlas as one binary file and loads it again in two stages. Write packs the
 * sprite rectangles into layout bytes, converts the pixels to texture form, and hashes both into
 * the header, whose own hash becomes the id. ReadLayout accepts a file only if its header matches
 * that id, checks length and layout, and leaves the pixels' path, offset and hash in the atlas.
 * ReadPixels depends on that record, so it comes second; it reopens the file and checks the pixels
 * while reading them.
 */
#include "assets/ArtAtlasFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/WordHash.h"

namespace content {

namespace {

// Goes to and from disk as raw memory, so the order and width of these fields are the file format.
struct Header {
  uint32_t magic = ArtAtlasFile::kMagic;
  uint32_t version = ArtAtlasFile::kVersion;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t sprites = 0;
  uint32_t layoutBytes = 0;
  uint64_t layoutHash = 0;
  uint64_t pixelHash = 0;
};
// Six 4-byte fields and two 8-byte ones make 24 + 16 = 40, so there is no padding. Padding bytes
// would have no fixed value, and they would end up in the id.
static_assert(sizeof(Header) == 40);

// Reads of the pixels go in pieces that stay in the cache for hashing.
constexpr size_t kChunkBytes = 256 * 1024;

struct FileCloser {
  // The result of fclose is lost here, which is fine for reading; Write closes its stream by hand
  // because it needs that result.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Copies the value's bytes as they lie in memory, so callers cast to fixed-width types that
// LayoutReader::Get reads back with the same size.
template <typename T>
void Put(std::vector<unsigned char>& out, T value) {
  const auto* p = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), p, p + sizeof(T));
}

/// Reads values off the layout bytes; false once they run out.
class LayoutReader {
 public:
  explicit LayoutReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  template <typename T>
  bool Get(T& value) {
    // at_ never passes the end, so the subtraction cannot wrap. Adding a huge length to at_ could,
    // which is why the remainder is compared instead.
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool Get(std::string& text, size_t length) {
    if (bytes_.size() - at_ < length) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return true;
  }

 private:
  // A view only: the byte vector must outlive the reader.
  std::span<const unsigned char> bytes_;
  size_t at_ = 0;
};

size_t PixelCount(const Header& h) {
  // Widened before multiplying, so the product is not cut to 32 bits.
  return static_cast<size_t>(h.width) * h.height;
}

}  // namespace

eg::Result<uint64_t> ArtAtlasFile::Write(const ArtAtlas& atlas, const std::filesystem::path& file) {
  const size_t count = static_cast<size_t>(atlas.width()) * atlas.height();
  if (atlas.pixels().size() != count)
    return eg::Error{"the atlas to write holds no pixels (it was read, or they were taken)"};
  std::vector<unsigned char> layout;
  const std::vector<std::string_view> names = atlas.Names();
  for (std::string_view name : names) {
    const SpriteRect& r = *atlas.Find(name);
    // One record takes 24 bytes plus the name: 4 for the length, the unterminated name, 16 for the
    // rectangle and 4 for the scale. ReadLayout must read in exactly this order.
    Put(layout, static_cast<uint32_t>(name.size()));
    layout.insert(layout.end(), name.begin(), name.end());
    for (int v : {r.x, r.y, r.w, r.h}) Put(layout, static_cast<int32_t>(v));
    Put(layout, r.pixelsPerUnit);
  }
  // Rounds up to a multiple of 8, for example 45 to (45 + 7) / 8 * 8 = 48. The zeros count in
  // layoutBytes and in the hash; the reader stops after the last sprite and ignores them.
  layout.resize((layout.size() + 7) / 8 * 8, 0);

  std::vector<uint32_t> argb(count);
  std::vector<uint64_t> opaque(ArtAtlas::OpaqueWords(count));
  ArtAtlas::ToTexture(atlas.pixels(), argb, opaque);
  eg::WordHash pixels;
  // One hash runs over colours and then opacity words, the order in which they are written below
  // and in which ReadPixels hashes them.
  pixels.Add(argb.data(), argb.size() * 4);
  pixels.Add(opaque.data(), opaque.size() * 8);

  Header h;
  h.width = static_cast<uint32_t>(atlas.width());
  h.height = static_cast<uint32_t>(atlas.height());
  h.sprites = static_cast<uint32_t>(names.size());
  h.layoutBytes = static_cast<uint32_t>(layout.size());
  h.layoutHash = eg::WordHash::Of(layout.data(), layout.size());
  h.pixelHash = pixels.Finish();

  // Written aside and moved into place, so the file is never seen half written.
  std::filesystem::path part = file;
  part += ".part";
  {
    File out(std::fopen(part.string().c_str(), "wb"));
    if (!out) return eg::Error{"cannot write " + part.string()};
    const bool written = std::fwrite(&h, sizeof h, 1, out.get()) == 1 &&
                         std::fwrite(layout.data(), 1, layout.size(), out.get()) == layout.size() &&
                         std::fwrite(argb.data(), 4, argb.size(), out.get()) == argb.size() &&
                         std::fwrite(opaque.data(), 8, opaque.size(), out.get()) == opaque.size();
    // Buffered data may fail to reach the disk only at closing, so the stream is released and
    // closed here to see that. It also has to be closed before the rename.
    if (!written || std::fclose(out.release()) != 0)
      return eg::Error{"cannot write " + part.string()};
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (ec) return eg::Error{"cannot move " + part.string() + " to " + file.string()};
  // The header holds both content hashes, so a change to the layout or the pixels changes this id
  // too.
  return eg::WordHash::Of(&h, sizeof h);
}

eg::Result<ArtAtlas> ArtAtlasFile::ReadLayout(const std::filesystem::path& file, uint64_t id) {
  const std::string name = file.string();
  File in(std::fopen(name.c_str(), "rb"));
  if (!in) return eg::Error{"no atlas file " + name};
  Header h;
  if (std::fread(&h, sizeof h, 1, in.get()) != 1)
    return eg::Error{name + " is shorter than its header"};
  if (h.magic != kMagic) return eg::Error{name + " is not an atlas file"};
  if (h.version != kVersion)
    return eg::Error{name + " is of version " + std::to_string(h.version) + ", not " +
                     std::to_string(kVersion)};
  // Tested after magic and version so that those mismatches get their own, clearer messages.
  if (eg::WordHash::Of(&h, sizeof h) != id) return eg::Error{name + " was made by another build"};
  if (h.width != static_cast<uint32_t>(ArtAtlas::kWidth) || h.height == 0 || h.height > 16384)
    return eg::Error{name + " holds an atlas of " + std::to_string(h.width) + " x " +
                     std::to_string(h.height)};
  // Comparing the exact length before allocating means layoutBytes cannot ask for more memory than
  // the file has bytes.
  const uint64_t expected = sizeof h + uint64_t{h.layoutBytes} + PixelCount(h) * 4 +
                            ArtAtlas::OpaqueWords(PixelCount(h)) * 8;
  if (std::fseek(in.get(), 0, SEEK_END) != 0) return eg::Error{"cannot read " + name};
  const long size = std::ftell(in.get());
  // ftell gives -1 on failure, so the sign is tested before the cast to unsigned.
  if (size < 0 || static_cast<uint64_t>(size) != expected)
    return eg::Error{name + " is " + std::to_string(size) + " bytes long, not " +
                     std::to_string(expected)};
  std::vector<unsigned char> layout(h.layoutBytes);
  if (std::fseek(in.get(), sizeof h, SEEK_SET) != 0 ||
      std::fread(layout.data(), 1, layout.size(), in.get()) != layout.size())
    return eg::Error{"cannot read " + name};
  if (eg::WordHash::Of(layout.data(), layout.size()) != h.layoutHash)
    return eg::Error{name + " has a damaged layout"};

  ArtAtlas atlas;
  atlas.width_ = static_cast<int>(h.width);
  atlas.height_ = static_cast<int>(h.height);
  LayoutReader reader(layout);
  for (uint32_t i = 0; i < h.sprites; ++i) {
    uint32_t length = 0;
    std::string sprite;
    int32_t x = 0, y = 0, w = 0, ht = 0;
    float ppu = 0;
    // The chain stops at the first value that does not fit, and a name length larger than the
    // bytes left fails here as well.
    if (!reader.Get(length) || !reader.Get(sprite, length) || !reader.Get(x) || !reader.Get(y) ||
        !reader.Get(w) || !reader.Get(ht) || !reader.Get(ppu))
      return eg::Error{name + " has a layout cut short"};
    // Summed in 64 bits because x and w near the 32-bit limit would overflow an int. A rectangle
    // that ends exactly on the atlas edge is accepted.
    if (x < 0 || y < 0 || w < 0 || ht < 0 || int64_t{x} + w > atlas.width_ ||
        int64_t{y} + ht > atlas.height_)
      return eg::Error{name + " places " + sprite + " off the atlas"};
    atlas.rects_[std::move(sprite)] = SpriteRect{x, y, w, ht, ppu};
  }
  // The pixels start right after the padded layout; ReadPixels seeks to this offset.
  atlas.filePixels_ =
      ArtAtlas::FilePixels{file, static_cast<long>(sizeof h + h.layoutBytes), h.pixelHash};
  return atlas;
}

std::optional<std::string> ArtAtlasFile::ReadPixels(const ArtAtlas& atlas, std::span<uint32_t> argb,
                                                    std::span<uint64_t> opaque) {
  if (!atlas.filePixels_) return "the atlas was not read from a file";
  const ArtAtlas::FilePixels& from = *atlas.filePixels_;
  const std::string name = from.file.string();
  File in(std::fopen(name.c_str(), "rb"));
  if (!in || std::fseek(in.get(), from.offset, SEEK_SET) != 0) return "cannot read " + name;
  // Nothing else reads the file, so the stream's own buffer would be one more copy.
  std::setvbuf(in.get(), nullptr, _IONBF, 0);
  eg::WordHash hash;
  // The span sizes decide how much is read: too large ends in a short read, too small leaves bytes
  // for the end-of-file test below.
  for (const std::span<std::byte> part :
       {std::as_writable_bytes(argb), std::as_writable_bytes(opaque)}) {
    for (size_t at = 0; at < part.size(); at += kChunkBytes) {
      // The last piece is whatever remains: 600 KiB is read as 256, 256 and 88.
      const size_t n = std::min(kChunkBytes, part.size() - at);
      if (std::fread(part.data() + at, 1, n, in.get()) != n)
        return name + " has its pixels cut short";
      hash.Add(part.data() + at, n);
    }
  }
  if (std::fgetc(in.get()) != EOF) return name + " is longer than its pixels";
  if (hash.Finish() != from.hash) return name + " has damaged pixels";
  return std::nullopt;
}

}  // namespace content
