/*
 * Saves renderer and texture state in the constructor and writes it back in the destructor, so the
 * drawing done aside lasts as long as the object's scope. The source texture must outlive the
 * object, because the destructor sets its state again.
 */
#include "platform/sdl/SdlDrawingAside.h"

#include <SDL.h>

namespace eg::sdl {

SdlDrawingAside::SdlDrawingAside(SDL_Renderer* renderer, SDL_Texture* source)
    : renderer_(renderer),
      source_(source),
      target_(SDL_GetRenderTarget(renderer)),
      clipped_(SDL_RenderIsClipEnabled(renderer)) {
  SDL_RenderGetClipRect(renderer_, &clip_);
  SDL_GetRenderDrawColor(renderer_, &draw_[0], &draw_[1], &draw_[2], &draw_[3]);
  if (!source_) return;
  SDL_GetTextureBlendMode(source_, &mode_);
  SDL_GetTextureColorMod(source_, &tint_[0], &tint_[1], &tint_[2]);
  SDL_GetTextureAlphaMod(source_, &tint_[3]);
  SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source_, 255, 255, 255);
  SDL_SetTextureAlphaMod(source_, 255);
}

SdlDrawingAside::~SdlDrawingAside() {
  SDL_SetRenderTarget(renderer_, target_);
  // Follows the target, since changing the target changes the clip too. Null turns clipping off.
  SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
  SDL_SetRenderDrawColor(renderer_, draw_[0], draw_[1], draw_[2], draw_[3]);
  if (!source_) return;
  SDL_SetTextureBlendMode(source_, mode_);
  SDL_SetTextureColorMod(source_, tint_[0], tint_[1], tint_[2]);
  SDL_SetTextureAlphaMod(source_, tint_[3]);
}

}  // namespace eg::sdl
