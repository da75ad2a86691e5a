#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace eg::sdl {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) eg::Log(std::string("Text: SDL_ttf does not start: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
  Clear();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::Font(int pixelSize) {
  if (!ttfReady_ || fontFailed_) return nullptr;
  auto found = fonts_.find(pixelSize);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!font) {
    // One line, not one a frame: the game runs on without text.
    eg::Log("Text: no font " + fontPath_ + ": " + TTF_GetError());
    fontFailed_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return fonts_[pixelSize] = font;
}

SdlTextCache::Picture SdlTextCache::Get(std::string_view text, int pixelSize, int wrapWidth,
                                        Align align) {
  if (text.empty() || pixelSize < 1) return {};
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  std::string key(text);
  key += '\x1f';
  key += std::to_string(pixelSize) + ',' + std::to_string(wrapWidth) + ',' +
         std::to_string(static_cast<int>(align));
  auto found = pictures_.find(key);
  if (found != pictures_.end()) {
    found->second.lastUsed = frame_;
    return found->second.picture;
  }

  TTF_Font* font = Font(pixelSize);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER);
  const std::string copy(text);  // SDL_ttf wants a terminated string
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), {255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  Picture picture;
  if (surface) {
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!picture.texture) {
    eg::Log("Text: cannot draw '" + copy + "': " + SDL_GetError());
    picture = {};
  } else {
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    ++picturesMade_;
  }
  // A failed text is remembered too, so it is not retried (and logged) every frame.
  pictures_[std::move(key)] = {picture, frame_};
  return picture;
}

void SdlTextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  std::erase_if(pictures_, [&](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    if (item.second.picture.texture) SDL_DestroyTexture(item.second.picture.texture);
    return true;
  });
}

void SdlTextCache::Clear() {
  for (auto& [key, entry] : pictures_)
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
  pictures_.clear();
}

}  // namespace eg::sdl
