/*
 * Answers a stretched draw in one of two ways, and InBands tells the caller which: Get hands out a
 * ready texture, DrawInBands samples the source texels itself and draws at once. One map holds
 * both stretched copies and texels read back, told apart by a zero target size in the key. Every
 * lookup marks its entry as used, and EndFrame drops whatever stayed unmarked, so it belongs after
 * all of a frame's Get, DrawInBands and Keep calls. Both ways read the source through CopyOnto,
 * except for the texture registered with TexelsAt.
 */
#include "platform/sdl/SdlScaledCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "engine/Log.h"

namespace eg::sdl {

// Mixes the fields in order, so parts with x and y swapped hash apart. Every field that Key's
// equality compares goes in; a collision only costs a comparison.
size_t SdlScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

bool SdlScaledCopies::InBands(SDL_Texture* texture, const SDL_Rect& part, int width, int height) {
  if (part.w == width && part.h == height) return false;
  // The product is taken as long before comparing: 128 × 128 is 16384 and goes in bands, 127 × 128
  // is 16256 and does not.
  if (static_cast<long>(width) * height < kBandedPixels) return false;
  // SDL scales nothing bigger, so neither do we.
  constexpr int kMaxSide = 65535;
  if (part.w <= 0 || part.h <= 0 || part.w > kMaxSide || part.h > kMaxSide || width > kMaxSide ||
      height > kMaxSide)
    return false;
  Uint32 format = 0;
  int w = 0, h = 0;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  // The bands move texels as raw 32-bit words picked by index, so the format must match, the part
  // must lie wholly inside the texture, and only nearest scaling gives the same picture.
  return SDL_QueryTexture(texture, &format, nullptr, &w, &h) == 0 &&
         format == SDL_PIXELFORMAT_ARGB8888 && part.x >= 0 && part.y >= 0 && part.x + part.w <= w &&
         part.y + part.h <= h && SDL_GetTextureScaleMode(texture, &scale) == 0 &&
         scale == SDL_ScaleModeNearest;
}

// One flag serves every kind of failure, so after the first message later ones stay silent, even
// after Clear.
void SdlScaledCopies::LogFailure(const char* what) {
  if (!failureLogged_) eg::Warn(std::string("Renderer: ") + what + ": " + SDL_GetError());
  failureLogged_ = true;
}

// The result speaks only of the read-back: without `texels` it is always true. The texture's blend
// mode and tints are changed for the copy and put back at the end, since the caller's own draws
// rely on them.
bool SdlScaledCopies::CopyOnto(SDL_Texture* target, SDL_Texture* texture, const SDL_Rect& part,
                               const SDL_Rect* to, uint32_t* texels) {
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
  SDL_Texture* current = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderCopy(renderer_, texture, &part, to);
  // The rows are written packed, four bytes a texel, with no gap between them.
  const bool read = !texels || SDL_RenderReadPixels(renderer_, to, SDL_PIXELFORMAT_ARGB8888, texels,
                                                    (to ? to->w : part.w) * 4) == 0;
  SDL_SetRenderTarget(renderer_, current);
  // The clip applies to the current target, so it is restored only once that target is back. A
  // disabled clip is restored as null, not as an empty rectangle.
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(texture, mode);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  return read;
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
    LogFailure("no scaled copy");
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  CopyOnto(copy, texture, {x, y, w, h}, nullptr, nullptr);
  // Entered as used, so a new copy outlives the end of the frame that made it.
  copies_.emplace(key, Entry{copy, {}, true});
  return copy;
}

void SdlScaledCopies::TexelsAt(SDL_Texture* texture, const uint32_t* pixels, int pitch) {
  inPlace_ = pixels ? texture : nullptr;
  inPlacePixels_ = pixels;
  inPlacePitch_ = pitch;
}

// The pitch differs by source: the whole texture's for texels in place, the part's width for those
// read back. The pointer to read texels holds until EndFrame or Clear erases the entry.
SdlScaledCopies::Rows SdlScaledCopies::Texels(SDL_Texture* texture, const SDL_Rect& part) {
  if (texture == inPlace_) {
    const size_t pitch = static_cast<size_t>(inPlacePitch_);
    return {inPlacePixels_ + static_cast<size_t>(part.y) * pitch + static_cast<size_t>(part.x),
            pitch};
  }
  const Key key{texture, part.x, part.y, part.w, part.h, 0, 0};
  const size_t pitch = static_cast<size_t>(part.w);
  auto found = copies_.find(key);
  if (found != copies_.end()) {
    found->second.used = true;
    return {found->second.texels.data(), pitch};
  }
  // Read through a target a band high: the texture's own pixels are not to be had, and a
  // target of the whole part would cost as much again while it is read.
  const int rows = std::min(part.h, kBandRows);
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, part.w, rows);
  if (!target) {
    LogFailure("no texels to scale");
    return {};
  }
  Entry entry;
  entry.texels.resize(static_cast<size_t>(part.w) * part.h);
  bool read = true;
  // A part 70 rows high is read in pieces of 32, 32 and 6 rows, each landing right after the last
  // in `texels`.
  for (int top = 0; read && top < part.h; top += rows) {
    const SDL_Rect piece{part.x, part.y + top, part.w, std::min(rows, part.h - top)};
    const SDL_Rect to{0, 0, piece.w, piece.h};
    read = CopyOnto(target, texture, piece, &to,
                    entry.texels.data() + static_cast<size_t>(top) * part.w);
  }
  SDL_DestroyTexture(target);
  // Nothing is stored on failure, so the next call tries again.
  if (!read) {
    LogFailure("no texels to scale");
    return {};
  }
  return {copies_.emplace(key, std::move(entry)).first->second.texels.data(), pitch};
}

// The band only grows while in use: a narrower request gets the wider texture, and callers must
// draw just the columns they filled.
SDL_Texture* SdlScaledCopies::Band(int width) {
  bandUsed_ = true;
  if (band_ && bandWidth_ >= width) return band_;
  if (band_) SDL_DestroyTexture(band_);
  band_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                            kBandRows);
  // Width 0 after a failure makes the next call try again.
  bandWidth_ = band_ ? width : 0;
  if (!band_) LogFailure("no band to scale in");
  return band_;
}

void SdlScaledCopies::DrawInBands(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& dst,
                                  SDL_Color color, bool opaque) {
  const Rows texels = Texels(texture, part);
  if (!texels.first) return;
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  const SDL_Rect whole{0, 0, viewport.w, viewport.h};
  SDL_Rect shown;
  // An empty `dst` ends here too, which keeps the divisions by its width and height below from
  // dividing by zero.
  if (!SDL_IntersectRect(&dst, &whole, &shown)) return;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&shown, &clip, &shown)) return;
  }
  SDL_Texture* band = Band(shown.w);
  if (!band) return;
  // SDL's nearest stretch of the whole part: steps of (texels << 16) / pixels, from half a
  // step in. Worked out per pixel from the box's corner, so any piece of it comes out the same.
  const uint64_t stepX = (static_cast<uint64_t>(part.w) << 16) / static_cast<uint64_t>(dst.w);
  const uint64_t stepY = (static_cast<uint64_t>(part.h) << 16) / static_cast<uint64_t>(dst.h);
  columns_.resize(static_cast<size_t>(shown.w));
  // With 4 texels over 8 pixels the step is 32768, giving columns 0, 0, 1, 1, 2, 2, 3, 3. The half
  // step and rounding down keep the last index inside the part.
  for (int i = 0; i < shown.w; ++i)
    columns_[i] = static_cast<uint32_t>(
        (stepX / 2 + static_cast<uint64_t>(shown.x - dst.x + i) * stepX) >> 16);
  // The band is shared by all pictures, so its blending and tint are set afresh for each.
  SDL_SetTextureBlendMode(band, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(band, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(band, color.a);
  const size_t rowBytes = static_cast<size_t>(shown.w) * sizeof(uint32_t);
  for (int top = shown.y; top < shown.y + shown.h; top += kBandRows) {
    const SDL_Rect area{0, 0, shown.w, std::min(kBandRows, shown.y + shown.h - top)};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(band, &area, &pixels, &pitch) != 0) {
      LogFailure("no band to scale in");
      return;
    }
    // Points into the locked pixels, so it must not survive the unlock: each band samples its
    // first row anew.
    const uint32_t* previous = nullptr;
    int previousRow = -1;
    for (int r = 0; r < area.h; ++r) {
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + r * pitch);
      // Counted from the top of `dst`, not of the visible piece, so clipping does not shift the
      // rows. With 2 texel rows over 6 pixels the step is 21845, and pixel rows 0 to 2 take row 0,
      // 3 to 5 row 1.
      const int row =
          static_cast<int>((stepY / 2 + static_cast<uint64_t>(top + r - dst.y) * stepY) >> 16);
      if (row == previousRow) {
        std::memcpy(out, previous, rowBytes);  // enlarged: rows repeat
      } else {
        const uint32_t* in = texels.first + static_cast<size_t>(row) * texels.pitch;
        // Locals, so the loop does not reread them after every store.
        const uint32_t* column = columns_.data();
        const int width = shown.w;
#pragma GCC unroll 4
        for (int i = 0; i < width; ++i) out[i] = in[column[i]];
      }
      previous = out;
      previousRow = row;
    }
    SDL_UnlockTexture(band);
    const SDL_Rect to{shown.x, top, area.w, area.h};
    SDL_RenderCopy(renderer_, band, &area, &to);
  }
}

// Marks both forms because the caller need not know which one drew the picture; it creates
// neither.
void SdlScaledCopies::Keep(SDL_Texture* texture, int x, int y, int w, int h, int width,
                           int height) {
  for (const Key& key : {Key{texture, x, y, w, h, width, height}, Key{texture, x, y, w, h, 0, 0}})
    if (auto found = copies_.find(key); found != copies_.end()) found->second.used = true;
}

void SdlScaledCopies::EndFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.used) {
      // Cleared for the next frame, in which the entry must be used or kept again to stay.
      it->second.used = false;
      ++it;
      continue;
    }
    if (it->second.copy) SDL_DestroyTexture(it->second.copy);
    it = copies_.erase(it);
  }
  if (!bandUsed_ && band_) {
    SDL_DestroyTexture(band_);
    band_ = nullptr;
    bandWidth_ = 0;
  }
  bandUsed_ = false;
}

// The destructor runs this too, so the renderer must still exist then. Pointers handed out by Get
// are dead afterwards.
void SdlScaledCopies::Clear() {
  for (auto& [key, entry] : copies_)
    if (entry.copy) SDL_DestroyTexture(entry.copy);
  copies_.clear();
  if (band_) SDL_DestroyTexture(band_);
  band_ = nullptr;
  bandWidth_ = 0;
}

}  // namespace eg::sdl
