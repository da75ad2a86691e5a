/*
 * Draws a turned or mirrored picture once into a texture of its own and hands that texture out
 * again for equal keys. Get looks the key up first and renders only on a miss, while EndFrame
 * advances the frame count by which unused copies age. The textures belong to this cache: one
 * returned by Get may be freed by a later EndFrame or by Clear, so callers should ask again each
 * frame rather than keep it.
 */
#include "platform/sdl/SdlTurnedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/sdl/SdlDrawingAside.h"

namespace eg::sdl {

namespace {

/// The box of a w x h box turned `degrees` about `centre`, from its top-left corner, with
/// room to spare for the turn's rounding.
SDL_Rect TurnedBox(int w, int h, float degrees, SDL_Point centre) {
  const double r = degrees * M_PI / 180;
  const double c = std::cos(r), s = std::sin(r);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  // All four corners are turned, since which of them is outermost depends on the angle. A 10 x 4
  // box at 0 degrees gives {-3, -3, 16, 10} once the spare pixels are added.
  for (const auto& [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) {
    const double u = x - centre.x, v = y - centre.y;
    const double px = centre.x + u * c - v * s, py = centre.y + u * s + v * c;
    x0 = first ? px : std::min(x0, px);
    y0 = first ? py : std::min(y0, py);
    x1 = first ? px : std::max(x1, px);
    y1 = first ? py : std::max(y1, py);
    first = false;
  }
  constexpr int kSpare = 3;
  const int left = static_cast<int>(std::floor(x0)) - kSpare;
  const int top = static_cast<int>(std::floor(y0)) - kSpare;
  return {left, top, static_cast<int>(std::ceil(x1)) + kSpare - left,
          static_cast<int>(std::ceil(y1)) + kSpare - top};
}

}  // namespace

// Angles are compared exactly, so the slightest difference in degrees makes a separate copy.
bool SdlTurnedCopies::Key::operator==(const Key& k) const {
  return texture == k.texture && content == k.content && SDL_RectEquals(&src, &k.src) && w == k.w &&
         h == k.h && degrees == k.degrees && centre.x == k.centre.x && centre.y == k.centre.y &&
         flip == k.flip;
}

size_t SdlTurnedCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture) ^ k.content;
  // Multiplying between the values makes their order count, so swapping width and height normally
  // changes the hash. A field may be hashed only if operator== compares it too.
  for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h, k.centre.x, k.centre.y, k.flip})
    h = h * 1000003u ^ std::hash<int>()(v);
  return h * 1000003u ^ std::hash<float>()(k.degrees);
}

std::optional<SdlTurnedCopies::Copy> SdlTurnedCopies::Get(const Key& key, SDL_Texture* source,
                                                          const SDL_Rect* part) {
  if (auto found = copies_.find(key); found != copies_.end()) {
    found->second.lastUsed = frame_;
    return found->second.copy;
  }
  // Failures are not remembered, so the next call with the same key tries again.
  if (!source || key.w <= 0 || key.h <= 0 || !SDL_RenderTargetSupported(renderer_))
    return std::nullopt;
  const SDL_Rect box = TurnedBox(key.w, key.h, key.degrees, key.centre);
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  if (!copy) return std::nullopt;
  // For later, when the copy itself is drawn: its clear pixels must let the background through.
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);

  // The inner block ends the life of `aside` before the copy is returned or destroyed.
  bool made = false;
  {
    // Unblended onto clear pixels: the turned pixels as they are, alpha and all.
    const SdlDrawingAside aside(renderer_, source);
    // Shifts the drawing so that the box's corner falls on the copy's origin: a box at -3, -3 puts
    // the picture at 3, 3, and nothing turned to the left or above is cut off.
    const SDL_Rect dst{-box.x, -box.y, key.w, key.h};
    made = SDL_SetRenderTarget(renderer_, copy) == 0 &&
           SDL_RenderSetClipRect(renderer_, nullptr) == 0 &&
           SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0) == 0 && SDL_RenderClear(renderer_) == 0 &&
           SDL_RenderCopyEx(renderer_, source, part, &dst, key.degrees, &key.centre,
                            static_cast<SDL_RendererFlip>(key.flip)) == 0;
  }
  if (!made) {
    SDL_DestroyTexture(copy);
    return std::nullopt;
  }
  const Copy result{copy, box};
  copies_.emplace(key, Entry{result, frame_});
  return result;
}

void SdlTurnedCopies::EndFrame() {
  ++frame_;
  std::erase_if(copies_, [&](const auto& item) {
    // A copy last used in frame 10 goes when the count reaches 41. The entry holds a bare pointer,
    // so its texture must be destroyed before the entry is erased.
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(item.second.copy.texture);
    return true;
  });
}

// Has to run while the renderer is alive, because SDL_DestroyRenderer frees the renderer's
// textures itself.
void SdlTurnedCopies::Clear() {
  for (auto& [key, entry] : copies_) SDL_DestroyTexture(entry.copy.texture);
  copies_.clear();
}

}  // namespace eg::sdl
