#pragma once
// Pictures of the texts the first frames draw, rendered at build time (eg_textpack) with the
// game's SDL_ttf and font, so the game shows its first frames without opening either. A pack
// is trusted only whole: undamaged, in this format, for this SDL_ttf and for the very font
// file the game draws with (its size and a hash of it).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Result.h"
#include "platform/sdl/SdlTextKey.h"

struct SDL_Surface;

namespace eg::sdl {

class SdlTextPack {
 public:
  /// The file name of the pack among the game's data.
  static constexpr const char* kFileName = "texts.pack";
  /// Bumped whenever the format, or the way texts are drawn, changes.
  static constexpr uint32_t kVersion = 2;

  /// One picture of a text: every pixel is `rgb` with an alpha of its own, row by row.
  struct Picture {
    SdlTextKey key;
    int width = 0;
    int height = 0;
    uint32_t rgb = 0;
    std::vector<uint8_t> alpha;
  };

  /// Reads the pack at `path`, made for the font file at `fontPath`. The error says why it is
  /// not to be trusted: missing, short, damaged, another version, or another font.
  [[nodiscard]] static eg::Result<SdlTextPack> Read(const std::filesystem::path& path,
                                                    const std::filesystem::path& fontPath);
  /// Writes `pictures` as the pack for the font file at `fontPath`; nullopt, or what failed.
  [[nodiscard]] static std::optional<std::string> Write(const std::filesystem::path& path,
                                                        const std::filesystem::path& fontPath,
                                                        const std::vector<Picture>& pictures);

  /// The picture of the key with this SdlTextKey::Id, or null.
  [[nodiscard]] const Picture* Find(const std::string& id) const;
  /// Every picture, by SdlTextKey::Id.
  [[nodiscard]] const std::unordered_map<std::string, Picture>& pictures() const {
    return pictures_;
  }

  /// The picture as SDL_ttf gives it (ARGB8888, blended), for the caller to free; null with
  /// SDL's error set when there is no memory for it.
  [[nodiscard]] static SDL_Surface* ToSurface(const Picture& picture);
  /// The picture of `key` that SDL_ttf drew in `surface`; an error when it is not one colour
  /// over varying alpha in ARGB8888, which a pack cannot hold.
  [[nodiscard]] static eg::Result<Picture> FromSurface(SdlTextKey key, const SDL_Surface& surface);

 private:
  std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace eg::sdl
