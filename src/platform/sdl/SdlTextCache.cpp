/*
 * Get looks a text up in a map of textures and, on a miss, makes the picture from the pack or else
 * through the rasteriser, then uploads it to the renderer. EndFrame advances the frame counter
 * that Get stamps on each entry it hands out, and drops entries whose stamp has grown old. The map
 * owns its textures, so the cache has to be destroyed or cleared while the renderer still exists.
 */
#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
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
      eg::Warn("Text: " + read.error() + "; drawing its texts with SDL_ttf");
  }
  // Set after a failed read as well, so a bad pack is read and logged once.
  packRead_ = true;
  return pack_ ? &*pack_ : nullptr;
}

SdlTextCache::Picture SdlTextCache::Get(std::string_view text, int pixelSize, int wrapWidth,
                                        Align align) {
  if (text.empty() || pixelSize < 1) return {};
  // Both limits apply before the lookup, so requests that would draw alike share one entry: size
  // 900 is held as 512, wrap width -5 as 0.
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  auto found = pictures_.find(KeyParts{text, pixelSize, wrapWidth, align});
  if (found != pictures_.end()) {
    found->second.lastUsed = frame_;
    return found->second.picture;
  }

  SdlTextKey key{std::string(text), pixelSize, wrapWidth, align};
  const SdlTextPack* pack = Pack();
  const SdlTextPack::Picture* packed = pack ? pack->Find(key.Id()) : nullptr;
  SDL_Surface* surface = packed ? SdlTextPack::ToSurface(*packed) : rasteriser_.Render(key);
  // Nothing is remembered here: the rasteriser has logged its failure and refuses later calls at
  // once, while packed texts still get through.
  if (!surface && !packed && rasteriser_.failed()) return {};
  Picture picture;
  if (surface) {
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!picture.texture) {
    eg::Warn("Text: cannot draw '" + key.text + "': " + SDL_GetError());
    picture = {};
  } else {
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    ++picturesMade_;
    picturesFromPack_ += packed != nullptr;
  }
  // A failed text is remembered too, so it is not retried (and logged) every frame.
  pictures_.emplace(std::move(key), Entry{picture, frame_});
  return picture;
}

size_t SdlTextCache::KeyHash::operator()(const KeyParts& key) const {
  size_t hash = std::hash<std::string_view>{}(key.text);
  for (int part : {key.pixelSize, key.wrapWidth, static_cast<int>(key.align)})
    hash ^= static_cast<size_t>(part) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  return hash;
}

void SdlTextCache::EndFrame() {
  ++frame_;
  // Sweeping only every 60th frame means a picture can outlive kKeepFrames: one last used in frame
  // 10 has age 110 at frame 120 and stays, then goes at frame 180.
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
  for (const auto& [key, entry] : pictures_) keys.push_back(key);
  return keys;
}

}  // namespace eg::sdl
