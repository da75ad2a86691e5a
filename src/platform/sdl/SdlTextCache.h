#pragma once
// Pictures of texts, kept between frames so that a static HUD costs nothing: one texture per
// (text, pixel size, wrap width, alignment), drawn white and tinted when used, so colour fades
// do not make new pictures. Pictures unused for a while are freed. A picture comes from the
// text pack when it holds that very key, and is drawn with SDL_ttf otherwise, so the first
// frames neither open SDL_ttf nor rasterise a glyph.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlTextKey.h"
#include "platform/sdl/SdlTextPack.h"
#include "platform/sdl/SdlTextRasteriser.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eg::sdl {

/// What texts are drawn from.
struct SdlTextFiles {
  /// DejaVu Sans, from the fonts-dejavu-core package; the build names it (EG_FONT), so the
  /// text pack is drawn with the same file.
  static constexpr const char* kDefaultFont = EG_DEFAULT_FONT;

  std::string font = kDefaultFont;
  /// The text pack made for that font; empty: none, every text is drawn with SDL_ttf.
  std::filesystem::path pack;
};

class SdlTextCache {
 public:
  static constexpr const char* kDefaultFont = SdlTextFiles::kDefaultFont;
  /// Frames a picture survives unused.
  static constexpr int kKeepFrames = 120;
  /// Pixel sizes are limited to this, so a huge scale cannot ask for a huge font.
  static constexpr int kMaxPixelSize = 512;

  using Align = SdlTextKey::Align;

  using Files = SdlTextFiles;

  /// A picture of a text; `texture` is null when there is nothing to draw.
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  /// A key's parts as Get is asked for them, so a held picture is found without building a key.
  /// Out in the open so that their equality can be held to every part.
  struct KeyParts {
    KeyParts(std::string_view text, int pixelSize, int wrapWidth, Align align)
        : text(text), pixelSize(pixelSize), wrapWidth(wrapWidth), align(align) {}
    // Implicit, so the map's own keys compare and hash the same way.
    KeyParts(const SdlTextKey& key)  // NOLINT(google-explicit-constructor)
        : KeyParts(key.text, key.pixelSize, key.wrapWidth, key.align) {}
    std::string_view text;
    int pixelSize;
    int wrapWidth;
    Align align;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyParts& key) const;
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const KeyParts& a, const KeyParts& b) const {
      return a.pixelSize == b.pixelSize && a.wrapWidth == b.wrapWidth && a.align == b.align &&
             a.text == b.text;
    }
  };

  /// Uses `renderer` (not owned) and `files`. A font that does not load is logged once, and
  /// texts then draw nothing; a pack that cannot be trusted is logged once, and not used.
  explicit SdlTextCache(SDL_Renderer* renderer, Files files = {});
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  /// The text at `pixelSize` (the font's em height in pixels), broken at newlines and, when
  /// `wrapWidth` > 0, between words to fit that many pixels. Empty for an empty text, a size
  /// below 1 or a missing font. Valid until the next EndFrame or Clear.
  Picture Get(std::string_view text, int pixelSize, int wrapWidth, Align align);
  /// Ends a frame: frees the pictures not used in the last kKeepFrames frames.
  void EndFrame();
  /// Frees every picture (after the renderer lost its textures).
  void Clear();

  /// Pictures made so far; a static HUD stops adding to it after its first frame.
  [[nodiscard]] long picturesMade() const { return picturesMade_; }
  /// How many of those came from the text pack.
  [[nodiscard]] long picturesFromPack() const { return picturesFromPack_; }
  /// The keys of the pictures held now, as Get was asked for them.
  [[nodiscard]] std::vector<SdlTextKey> keys() const;

 private:
  struct Entry {
    Picture picture;
    long lastUsed = 0;
  };
  /// The pack, read when first needed.
  const SdlTextPack* Pack();

  SDL_Renderer* renderer_;
  Files files_;
  SdlTextRasteriser rasteriser_;
  std::optional<SdlTextPack> pack_;
  bool packRead_ = false;
  std::unordered_map<SdlTextKey, Entry, KeyHash, KeyEqual> pictures_;
  long frame_ = 0;
  long picturesMade_ = 0;
  long picturesFromPack_ = 0;
};

}  // namespace eg::sdl
