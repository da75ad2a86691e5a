#include "platform/sdl/SdlScaledCopies.h"

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/Log.h"

namespace eg::sdl {

size_t SdlScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

SDL_Texture* SdlScaledCopies::Get(SDL_Texture* texture, int x, int y, int w, int h, int width,
                                  int height) {
  const Key key{texture, x, y, w, h, width, height};
  auto found = copies_.find(key);
  if (found != copies_.end()) {
    found->second.used = true;
    return found->second.copy;
  }
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) {
    if (!failureLogged_) eg::Log(std::string("Renderer: no scaled copy: ") + SDL_GetError());
    failureLogged_ = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(texture, &mode);
  Uint8 r, g, b, a;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  // The texels as they are, transparent ones included: the copy is blended when drawn.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  // Made in the middle of drawing on any target: that target and its clip come back after.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  const SDL_Rect part{x, y, w, h};
  SDL_RenderCopy(renderer_, texture, &part, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(texture, mode);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  copies_.emplace(key, Entry{copy, true});
  return copy;
}

void SdlScaledCopies::Keep(SDL_Texture* texture, int x, int y, int w, int h, int width,
                           int height) {
  auto found = copies_.find(Key{texture, x, y, w, h, width, height});
  if (found != copies_.end()) found->second.used = true;
}

void SdlScaledCopies::EndFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.copy);
    it = copies_.erase(it);
  }
}

void SdlScaledCopies::Clear() {
  for (auto& [key, entry] : copies_) SDL_DestroyTexture(entry.copy);
  copies_.clear();
}

}  // namespace eg::sdl
