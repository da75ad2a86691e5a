/*
 * Finds and caches the smallest rectangle around a texture's pixels with non-zero alpha. Get looks
 * the picture up and, on a miss, has Read copy it to a temporary target, read the pixels back and
 * scan them. Each lookup stamps its entry with the frame counter that EndFrame advances and later
 * uses to drop old entries.
 */
#include "platform/sdl/SdlInkBoxes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdl/SdlDrawingAside.h"

namespace eg::sdl {

size_t SdlInkBoxes::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.picture) ^ k.content;
  for (int v : {k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

SDL_Rect SdlInkBoxes::Get(SDL_Texture* picture, size_t content, int width, int height) {
  const SDL_Rect whole{0, 0, width, height};
  if (!picture || width <= 0 || height <= 0) return whole;
  // The entry starts as the whole picture, so a failed Read leaves that box cached and is not
  // tried again while the entry lives.
  auto [it, added] = boxes_.try_emplace(Key{picture, content, width, height}, Entry{whole, 0});
  it->second.lastUsed = frame_;
  if (added && Read(picture, width, height, it->second.box)) ++picturesRead_;
  return it->second.box;
}

bool SdlInkBoxes::Read(SDL_Texture* picture, int width, int height, SDL_Rect& box) {
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  SDL_Texture* scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width, height);
  if (!scratch) return false;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  bool read = false;
  {
    // The picture's own pixels, alpha and all, copied as they are.
    const SdlDrawingAside aside(renderer_, picture);
    read = SDL_SetRenderTarget(renderer_, scratch) == 0 &&
           SDL_RenderSetClipRect(renderer_, nullptr) == 0 &&
           SDL_RenderCopy(renderer_, picture, nullptr, nullptr) == 0 &&
           SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width * 4) == 0;
  }
  SDL_DestroyTexture(scratch);
  if (!read) return false;

  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
    int first = 0;
    while (first < width && (row[first] >> 24) == 0) ++first;
    if (first == width) continue;
    // This row has ink, so the scan from the right stops at `first` at the latest.
    int last = width - 1;
    while ((row[last] >> 24) == 0) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  // x1 and y1 are inclusive: ink in columns 3 to 7 gives a width of 7 + 1 - 3 = 5.
  box = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 + 1 - x0, y1 + 1 - y0};
  return true;
}

void SdlInkBoxes::EndFrame() {
  ++frame_;
  // Sweeps run every 60 frames, so a box last used at frame 61 survives frame 180 (age 119) and
  // goes at 240.
  if (frame_ % 60 != 0) return;
  std::erase_if(boxes_,
                [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace eg::sdl
