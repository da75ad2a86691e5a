#pragma once
// Texts drawn with SDL_ttf, which is opened when the first text is drawn rather than linked:
// linked, it loads FreeType, HarfBuzz and their libraries before the first frame.

#include <map>
#include <string>

#include "platform/sdl/SdlTextKey.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eg::sdl {

class SdlTextRasteriser {
 public:
  /// Draws with the font file at `fontPath`; nothing is opened until the first Render.
  explicit SdlTextRasteriser(std::string fontPath);
  ~SdlTextRasteriser();
  SdlTextRasteriser(const SdlTextRasteriser&) = delete;
  SdlTextRasteriser& operator=(const SdlTextRasteriser&) = delete;

  /// The text of `key` in white on clear (drawers tint it), for the caller to free. Null when
  /// SDL_ttf cannot draw it (SDL's error set), or when SDL_ttf or the font does not open:
  /// that is logged once, and failed() holds from then on.
  [[nodiscard]] SDL_Surface* Render(const SdlTextKey& key);
  /// Whether SDL_ttf or the font could not be opened, so no text can be drawn.
  [[nodiscard]] bool failed() const { return failed_; }

 private:
  struct Ttf;
  /// SDL_ttf's functions, loaded once per process; null when it is not there.
  static const Ttf* LoadTtf();
  TTF_Font* Font(int pixelSize);

  std::string fontPath_;
  const Ttf* ttf_ = nullptr;
  bool started_ = false;  // TTF_Init succeeded: TTF_Quit is owed
  bool failed_ = false;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace eg::sdl
