#pragma once
// Drawing done aside in the middle of a frame (a picture made or read back on a target of
// its own) puts back what it changed when it ends: the renderer's target, clip and draw
// colour, and the blending and tint of the picture it draws from, which it draws untinted
// and unblended, exactly as its pixels are.

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_stdinc.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace eg::sdl {

class SdlDrawingAside {
 public:
  /// Sets `source` to copy as it is (not owned, may be null) until this ends.
  SdlDrawingAside(SDL_Renderer* renderer, SDL_Texture* source);
  ~SdlDrawingAside();
  SdlDrawingAside(const SdlDrawingAside&) = delete;
  SdlDrawingAside& operator=(const SdlDrawingAside&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* source_;
  SDL_Texture* target_;
  SDL_Rect clip_{0, 0, 0, 0};
  bool clipped_;
  Uint8 draw_[4]{};
  SDL_BlendMode mode_ = SDL_BLENDMODE_NONE;
  Uint8 tint_[4]{};
};

}  // namespace eg::sdl
