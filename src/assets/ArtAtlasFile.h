#pragma once
// The atlas as the build painted it, kept in a file in the form the renderer uploads, so the
// game reads it at start instead of painting.
//
// In the machine's own byte order: a header (magic, version, width, height, sprite count,
// layout bytes, a hash of the layout, a hash of the pixels), the layout (per sprite in name
// order: name length, name, x, y, w, h, pixels per unit; padded to whole 8-byte words), the
// pixels as ArtAtlas::WriteTexture gives them, then their opacity bits. The file's id is the
// hash of its header, so it stands for every byte; the build compiles the id of the file it
// wrote into the game, which trusts no other file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "assets/ArtAtlas.h"
#include "engine/Result.h"

namespace content {

class ArtAtlasFile {
 public:
  /// The file's name where the game looks for it.
  static constexpr const char* kFileName = "atlas.egart";
  static constexpr uint32_t kMagic = 0x54414745;  // "EGAT" when read in little-endian order
  static constexpr uint32_t kVersion = 2;

  /// Writes a painted atlas (one that holds its pixels) to `file`; gives the file's id.
  [[nodiscard]] static eg::Result<uint64_t> Write(const ArtAtlas& atlas,
                                                  const std::filesystem::path& file);
  /// The layout in `file` as an atlas without pixels (they stay in the file for ReadPixels),
  /// when the file is whole and is the one with `id`; otherwise why not.
  [[nodiscard]] static eg::Result<ArtAtlas> ReadLayout(const std::filesystem::path& file,
                                                       uint64_t id);
  /// Reads the pixels of an atlas ReadLayout gave into `argb` and `opaque` (sized as
  /// ArtAtlas::WriteTexture's); nullopt when they are whole and match the file's hash,
  /// otherwise why not (the spans then hold whatever was read).
  [[nodiscard]] static std::optional<std::string> ReadPixels(const ArtAtlas& atlas,
                                                             std::span<uint32_t> argb,
                                                             std::span<uint64_t> opaque);
};

}  // namespace content
