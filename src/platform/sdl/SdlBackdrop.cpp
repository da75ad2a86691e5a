/*
 * Keeps the still part of the picture in a render-target texture and copies it to the window. The
 * calls go in order: Fit makes the texture, Update redraws the changed boxes in it, and Show or
 * ShowIn puts it on the window before the moving draws. State ties them together: stale_ forces a
 * full redraw, changed_ and lastMoving_ tell Show which window pixels are out of date, and shown_
 * records that the latest backdrop was put on the window.
 */
#include "platform/sdl/SdlBackdrop.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/Log.h"

namespace eg::sdl {

namespace {

long Area(const std::vector<SDL_Rect>& boxes) {
  long pixels = 0;
  // Overlaps count twice, which suits a measure of drawing cost.
  for (const SDL_Rect& r : boxes) pixels += static_cast<long>(r.w) * r.h;
  return pixels;
}

}  // namespace

SdlBackdrop::SdlBackdrop(SDL_Renderer* renderer, bool keepsWindow)
    : renderer_(renderer), keepsWindow_(keepsWindow) {}

SdlBackdrop::~SdlBackdrop() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void SdlBackdrop::Drop() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  shown_ = false;
}

bool SdlBackdrop::Fit(int width, int height) {
  if (texture_ && width_ == width && height_ == height) return true;
  Drop();
  if (width <= 0 || height <= 0) return false;
  // The window's own format, so the backdrop goes on it as a plain copy of rows.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
    const Uint32 own = SDL_GetWindowPixelFormat(window);
    if (own != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(own)) format = own;
  }
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture_) {
    // failed_ only quiets the log; the next Fit tries again.
    if (!failed_) eg::Warn(std::string("Renderer: no backdrop: ") + SDL_GetError());
    failed_ = true;
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  width_ = width;
  height_ = height;
  // A new target texture holds undefined pixels, so the next Update must fill all of it.
  stale_ = true;
  return true;
}

void SdlBackdrop::Update(std::vector<SDL_Rect>& changed, bool all, SDL_Color background,
                         const std::function<void(const SDL_Rect& area)>& drawIn) {
  pixelsDrawn_ = 0;
  const SDL_Rect window{0, 0, width_, height_};
  all = all || stale_ || std::memcmp(&background, &color_, sizeof background) != 0;
  // Many scattered boxes cost more than one whole redraw.
  whole_ =
      all || Area(changed) > static_cast<long>(window.w) * window.h / 2 || changed.size() > 256;
  // On an 800 × 600 window, boxes adding up to more than 240000 pixels, or 257 tiny ones, become
  // this single box.
  if (whole_) changed.assign(1, window);
  if (!changed.empty()) {
    SDL_SetRenderTarget(renderer_, texture_);
    for (const SDL_Rect& r : changed) {
      SDL_Rect area{0, 0, 0, 0};
      if (!SDL_IntersectRect(&r, &window, &area)) continue;
      SDL_RenderSetClipRect(renderer_, &area);
      // Blending is off for the fill so that old pixels are replaced, then on again for what
      // drawIn draws.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
      SDL_RenderFillRect(renderer_, &area);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      drawIn(area);
      pixelsDrawn_ += static_cast<long>(area.w) * area.h;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  changed_ = changed;
  stale_ = false;
  shown_ = false;
  color_ = background;
}

void SdlBackdrop::Show(const std::vector<SDL_Rect>& moving, const std::vector<SDL_Rect>& covered) {
  if (!keepsWindow_) {
    restore_.assign(1, {0, 0, width_, height_});
  } else if (whole_) {
    restore_.assign(1, {0, 0, width_, height_});
  } else {
    // Elsewhere the window shows the backdrop already.
    restore_ = lastMoving_;
    // A sprite that moved from x 10 to 14 leaves old pixels in its last box; the backdrop's own
    // changes are added to those.
    restore_.insert(restore_.end(), changed_.begin(), changed_.end());
  }
  Restore(moving, covered, true);
}

void SdlBackdrop::ShowIn(const std::vector<SDL_Rect>& areas, const std::vector<SDL_Rect>& moving,
                         const std::vector<SDL_Rect>& covered) {
  restore_ = areas;
  // No full copy here: it would wipe moving draws outside the areas, where the window keeps last
  // frame's pixels.
  Restore(moving, covered, false);
}

void SdlBackdrop::Restore(const std::vector<SDL_Rect>& moving, const std::vector<SDL_Rect>& covered,
                          bool mayCopyAll) {
  bool whole = mayCopyAll && !keepsWindow_;
  if (!whole) {
    for (const SDL_Rect& c : covered) CutOut(restore_, c, pieces_);
    whole = mayCopyAll && Area(restore_) > static_cast<long>(width_) * height_ / 2;
  }
  if (whole) {
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  } else {
    for (const SDL_Rect& r : restore_) SDL_RenderCopy(renderer_, texture_, &r, &r);
  }
  // The next Show restores these boxes, as the moving draws may have left or shifted by then.
  lastMoving_ = moving;
  shown_ = true;
}

bool SdlBackdrop::Shows(SDL_Color background) const {
  return texture_ && !stale_ && shown_ && lastMoving_.empty() &&
         std::memcmp(&background, &color_, sizeof background) == 0;
}

void SdlBackdrop::CutOut(std::vector<SDL_Rect>& areas, const SDL_Rect& cover,
                         std::vector<SDL_Rect>& scratch) {
  scratch.clear();
  for (const SDL_Rect& r : areas) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&r, &cover, &both)) {
      scratch.push_back(r);
      continue;
    }
    // What is left of r around the covered part: bands above and below, sides between.
    const int rBottom = r.y + r.h, bothBottom = both.y + both.h;
    // A box at 0,0 of 100 × 100 cut by a cover at 20,30 of 40 × 50 leaves 100 × 30 above, 100 × 20
    // below, 20 × 50 left and 40 × 50 right. A fully covered box leaves nothing.
    if (both.y > r.y) scratch.push_back({r.x, r.y, r.w, both.y - r.y});
    if (bothBottom < rBottom) scratch.push_back({r.x, bothBottom, r.w, rBottom - bothBottom});
    if (both.x > r.x) scratch.push_back({r.x, both.y, both.x - r.x, both.h});
    if (both.x + both.w < r.x + r.w)
      scratch.push_back({both.x + both.w, both.y, r.x + r.w - both.x - both.w, both.h});
  }
  areas.swap(scratch);
}

}  // namespace eg::sdl
