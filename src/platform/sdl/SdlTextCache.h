#pragma once
// Pictures of texts drawn with SDL_ttf, kept between frames so that a static HUD costs
// nothing: one texture per (text, pixel size, wrap width, alignment), drawn white and tinted
// when used, so colour fades do not make new pictures. Pictures unused for a while are freed.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eg::sdl {

class SdlTextCache {
 public:
  /// DejaVu Sans, from the fonts-dejavu-core package.
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  /// Frames a picture survives unused.
  static constexpr int kKeepFrames = 120;
  /// Pixel sizes are limited to this, so a huge scale cannot ask for a huge font.
  static constexpr int kMaxPixelSize = 512;

  /// How the lines of a block line up.
  enum class Align : uint8_t { Left, Center, Right };

  /// A picture of a text; `texture` is null when there is nothing to draw.
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  /// Uses `renderer` (not owned) and the font file at `fontPath`. A font that does not load
  /// is logged once, and texts then draw nothing.
  explicit SdlTextCache(SDL_Renderer* renderer, std::string fontPath = kDefaultFont);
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

 private:
  struct Entry {
    Picture picture;
    long lastUsed = 0;
  };
  TTF_Font* Font(int pixelSize);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  bool ttfReady_ = false;
  bool fontFailed_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> pictures_;
  long frame_ = 0;
  long picturesMade_ = 0;
};

}  // namespace eg::sdl
