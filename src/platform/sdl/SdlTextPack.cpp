/*
 * Stores text pictures in one file and converts them from and to SDL surfaces. Write puts down a
 * header that ties the pack to its format, SDL_ttf version and font, then the pictures, then a
 * hash of all the bytes before it. Read checks the header and that hash before it parses a
 * picture, and gives back a pack only when the whole file adds up. FromSurface reduces a surface
 * to one colour and a byte of alpha per pixel, and ToSurface rebuilds the pixels from these.
 */
#include "platform/sdl/SdlTextPack.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/WordHash.h"

namespace eg::sdl {

namespace {

constexpr char kMagic[8] = {'E', 'G', 'T', 'E', 'X', 'T', 'S', '\n'};
// The SDL_ttf the game is built with: another one may draw other pixels.
constexpr uint32_t kTtfVersion =
    SDL_TTF_MAJOR_VERSION * 10000 + SDL_TTF_MINOR_VERSION * 100 + SDL_TTF_PATCHLEVEL;
// Magic 8, pack version 4, SDL_ttf version 4, font size 8, font hash 8 and picture count 4 make 36
// bytes; with the closing hash, the shortest pack has 44.
constexpr size_t kHeaderBytes = sizeof kMagic + 4 + 4 + 8 + 8 + 4;
constexpr size_t kHashBytes = 8;
constexpr int kMaxSide = 16384;

struct FontStamp {
  uint64_t size = 0;
  uint64_t hash = 0;
};

// Reads the font in chunks of 64 KiB, adding each to the size and the hash, so the file is never
// held whole. Gives nullopt when it cannot be opened or read.
std::optional<FontStamp> StampOf(const std::filesystem::path& font) {
  std::FILE* file = std::fopen(font.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> chunk(1 << 16);
  eg::WordHash hash;
  FontStamp stamp;
  for (size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
    hash.Add(chunk.data(), n);
    stamp.size += n;
  }
  // fread returns 0 at the end and on an error alike; only ferror tells them apart, and it must be
  // asked before the file is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  stamp.hash = hash.Finish();
  return stamp;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Lowest byte first whatever the machine's own order: 0x0102 is written as 02 01 00 00.
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int b = 0; b < 8; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

/// Reads little-endian fields; reading past the end gives zeros and sets `over`.
struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  // One past the last byte that may be read, which can lie before the end of `bytes`.
  size_t end = 0;
  bool over = false;

  const uint8_t* Take(size_t n) {
    // `at` never passes `end`, so the subtraction cannot wrap, while `at + n` could for a huge n.
    // Once `over` is set, later calls fail too, so a caller may read several fields and check
    // once.
    if (over || end - at < n) {
      over = true;
      return nullptr;
    }
    const uint8_t* p = bytes.data() + at;
    at += n;
    return p;
  }
  uint64_t Unsigned(int size) {
    const uint8_t* p = Take(static_cast<size_t>(size));
    uint64_t v = 0;
    for (int b = 0; p && b < size; ++b) v |= static_cast<uint64_t>(p[b]) << (8 * b);
    return v;
  }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  uint64_t U64() { return Unsigned(8); }
};

}  // namespace

eg::Result<SdlTextPack> SdlTextPack::Read(const std::filesystem::path& path,
                                          const std::filesystem::path& fontPath) {
  // Opened at its end, so that tellg gives the file's size; a failed tellg gives -1, which becomes
  // 0 below.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return eg::Error{"no text pack " + path.string()};
  const std::string where = "the text pack " + path.string();
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) return eg::Error{"cannot read " + where};
  if (bytes.size() < kHeaderBytes + kHashBytes) return eg::Error{where + " is cut short"};
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return eg::Error{where + " is not a text pack"};
  // Stops short of the closing hash, so a damaged picture list cannot take hash bytes for its own.
  Reader r{bytes, sizeof kMagic, bytes.size() - kHashBytes};
  if (const uint32_t version = r.U32(); version != kVersion)
    return eg::Error{where + " is version " + std::to_string(version) + ", not " +
                     std::to_string(kVersion)};
  // Both versions are checked before the hash, so an intact pack from another build is reported as
  // such and not as damaged.
  if (const uint32_t ttf = r.U32(); ttf != kTtfVersion)
    return eg::Error{where + " was made with SDL_ttf " + std::to_string(ttf) + ", not " +
                     std::to_string(kTtfVersion)};
  eg::WordHash hash;
  // Covers the same bytes as in Write: everything but the last 8.
  hash.Add(bytes.data(), r.end);
  if (Reader{bytes, r.end, bytes.size()}.U64() != hash.Finish())
    return eg::Error{where + " is damaged or cut short"};
  const uint64_t fontSize = r.U64(), fontHash = r.U64();
  const std::optional<FontStamp> font = StampOf(fontPath);
  if (!font) return eg::Error{"cannot read the font " + fontPath.string() + " to check " + where};
  if (font->size != fontSize || font->hash != fontHash)
    return eg::Error{where + " was made for another font than " + fontPath.string()};

  SdlTextPack pack;
  const uint32_t count = r.U32();
  // Ends at the first overrun, so a false count cannot keep the loop running past the data.
  for (uint32_t i = 0; i < count && !r.over; ++i) {
    Picture p;
    const uint32_t textBytes = r.U32();
    if (const uint8_t* text = r.Take(textBytes)) p.key.text.assign(text, text + textBytes);
    p.key.pixelSize = static_cast<int>(r.U32());
    p.key.wrapWidth = static_cast<int>(r.U32());
    const uint32_t align = r.U32();
    p.key.align = static_cast<SdlTextKey::Align>(align);
    p.width = static_cast<int>(r.U32());
    p.height = static_cast<int>(r.U32());
    p.rgb = r.U32();
    // Checked before the pixels are taken: an align above 2 names no enumerator, and the side
    // limits bound width × height. Leaving here keeps this picture out of the map, so the count
    // check after the loop refuses the pack.
    if (r.over || align > 2 || p.width < 1 || p.width > kMaxSide || p.height < 1 ||
        p.height > kMaxSide)
      break;
    // Take refuses a length beyond the data, so no more alpha is allocated than the file holds.
    if (const uint8_t* alpha = r.Take(static_cast<size_t>(p.width) * p.height))
      p.alpha.assign(alpha, alpha + static_cast<size_t>(p.width) * p.height);
    std::string id = p.key.Id();
    pack.pictures_.emplace(std::move(id), std::move(p));
  }
  // emplace ignores an id it already has, so two pictures of one key also leave fewer than
  // `count`. Bytes left over after the last picture are refused as well.
  if (r.over || pack.pictures_.size() != count || r.at != r.end)
    return eg::Error{where + " is damaged"};
  return pack;
}

std::optional<std::string> SdlTextPack::Write(const std::filesystem::path& path,
                                              const std::filesystem::path& fontPath,
                                              const std::vector<Picture>& pictures) {
  const std::optional<FontStamp> font = StampOf(fontPath);
  if (!font) return "cannot read the font " + fontPath.string();
  std::vector<uint8_t> bytes(kMagic, kMagic + sizeof kMagic);
  PutU32(bytes, kVersion);
  PutU32(bytes, kTtfVersion);
  PutU64(bytes, font->size);
  PutU64(bytes, font->hash);
  PutU32(bytes, static_cast<uint32_t>(pictures.size()));
  for (const Picture& p : pictures) {
    // Read works out the alpha length from width × height, so a mismatch here would shift every
    // field after it.
    if (p.alpha.size() != static_cast<size_t>(p.width) * p.height)
      return "the picture of '" + p.key.text + "' has the wrong number of pixels";
    PutU32(bytes, static_cast<uint32_t>(p.key.text.size()));
    bytes.insert(bytes.end(), p.key.text.begin(), p.key.text.end());
    // Read takes these fields in this very order; a change to either side needs the other changed,
    // and a new kVersion.
    for (int v :
         {p.key.pixelSize, p.key.wrapWidth, static_cast<int>(p.key.align), p.width, p.height})
      PutU32(bytes, static_cast<uint32_t>(v));
    PutU32(bytes, p.rgb);
    bytes.insert(bytes.end(), p.alpha.begin(), p.alpha.end());
  }
  eg::WordHash hash;
  hash.Add(bytes.data(), bytes.size());
  PutU64(bytes, hash.Finish());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check below also catches a write that fails
  // only now.
  out.close();
  if (!out) return "cannot write " + path.string();
  return std::nullopt;
}

const SdlTextPack::Picture* SdlTextPack::Find(const std::string& id) const {
  auto found = pictures_.find(id);
  return found == pictures_.end() ? nullptr : &found->second;
}

SDL_Surface* SdlTextPack::ToSurface(const Picture& picture) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  // In locals, which the stores into the rows cannot change: the loop reads nothing again.
  const uint32_t rgb = picture.rgb;
  const size_t width = static_cast<size_t>(picture.width);
  const uint8_t* alpha = picture.alpha.data();
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  // Steps by the pitch, since SDL may pad a row beyond width × 4 bytes.
  for (int y = 0; y < picture.height; ++y, alpha += width, pixels += surface->pitch) {
    auto* row = reinterpret_cast<uint32_t*>(pixels);
    // The alpha goes into the top byte: rgb 0xFFFFFF with alpha 0x80 gives 0x80FFFFFF.
    for (size_t x = 0; x < width; ++x) row[x] = rgb | static_cast<uint32_t>(alpha[x]) << 24;
  }
  return surface;
}

eg::Result<SdlTextPack::Picture> SdlTextPack::FromSurface(SdlTextKey key,
                                                          const SDL_Surface& surface) {
  const std::string what = "the picture of '" + key.text + "'";
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888)
    return eg::Error{what + " is " + SDL_GetPixelFormatName(surface.format->format)};
  if (surface.w < 1 || surface.w > kMaxSide || surface.h < 1 || surface.h > kMaxSide)
    return eg::Error{what + " is " + std::to_string(surface.w) + " x " + std::to_string(surface.h)};
  Picture picture{std::move(key), surface.w, surface.h, 0, {}};
  picture.alpha.reserve(static_cast<size_t>(surface.w) * surface.h);
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      // The first pixel sets the colour for the whole picture. Fully clear pixels must match it
      // too, as one rgb is all that is kept.
      if (x == 0 && y == 0) picture.rgb = row[0] & 0xFFFFFFu;
      if ((row[x] & 0xFFFFFFu) != picture.rgb) return eg::Error{what + " is not of one colour"};
      picture.alpha.push_back(static_cast<uint8_t>(row[x] >> 24));
    }
  }
  return picture;
}

}  // namespace eg::sdl
