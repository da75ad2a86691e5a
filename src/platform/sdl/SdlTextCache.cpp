#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace eg::sdl {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, Files files)
    : renderer_(renderer), files_(std::move(files)), rasteriser_(files_.font) {}

SdlTextCache::~SdlTextCache() {
  Clear();
}

const SdlTextPack* SdlTextCache::Pack() {
  if (!packRead_ && !files_.pack.empty()) {
    eg::Result<SdlTextPack> read = SdlTextPack::Read(files_.pack, files_.font);
    if (read)
      pack_.emplace(std::move(read).value());
    else
      eg::Log("Text: " + read.error() + "; drawing its texts with SDL_ttf");
  }
  packRead_ = true;
  return pack_ ? &*pack_ : nullptr;
}

SdlTextCache::Picture SdlTextCache::Get(std::string_view text, int pixelSize, int wrapWidth,
                                        Align align) {
  if (text.empty() || pixelSize < 1) return {};
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  std::string id = SdlTextKey::Id(text, pixelSize, wrapWidth, align);
  auto found = pictures_.find(id);
  if (found != pictures_.end()) {
    found->second.lastUsed = frame_;
    return found->second.picture;
  }

  SdlTextKey key{std::string(text), pixelSize, wrapWidth, align};
  const SdlTextPack* pack = Pack();
  const SdlTextPack::Picture* packed = pack ? pack->Find(id) : nullptr;
  SDL_Surface* surface = packed ? SdlTextPack::ToSurface(*packed) : rasteriser_.Render(key);
  if (!surface && !packed && rasteriser_.failed()) return {};
  Picture picture;
  if (surface) {
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!picture.texture) {
    eg::Log("Text: cannot draw '" + key.text + "': " + SDL_GetError());
    picture = {};
  } else {
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    ++picturesMade_;
    picturesFromPack_ += packed != nullptr;
  }
  // A failed text is remembered too, so it is not retried (and logged) every frame.
  pictures_[std::move(id)] = {picture, frame_, std::move(key)};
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

std::vector<SdlTextKey> SdlTextCache::keys() const {
  std::vector<SdlTextKey> keys;
  keys.reserve(pictures_.size());
  for (const auto& [id, entry] : pictures_) keys.push_back(entry.key);
  return keys;
}

}  // namespace eg::sdl
