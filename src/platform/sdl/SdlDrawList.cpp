#include "platform/sdl/SdlDrawList.h"

#include <algorithm>

namespace eg::sdl {

bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool operator==(const SDL_Point& a, const SDL_Point& b) {
  return a.x == b.x && a.y == b.y;
}

bool operator==(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void SdlDrawList::Begin(int width, int height) {
  window_ = {0, 0, width, height};
  draws_.clear();
  vertices_.clear();
  indices_.clear();
  layerDirty_.clear();
  drawing_ = nullptr;
  clip_ = nullptr;
}

void SdlDrawList::Record(SdlDraw draw) {
  draw.key = drawing_;
  if (!SDL_IntersectRect(&draw.bounds, &window_, &draw.bounds)) return;
  if (clip_) {
    draw.clipped = true;
    draw.clip = *clip_;
    if (!SDL_IntersectRect(&draw.bounds, clip_, &draw.bounds)) return;
  }
  draws_.push_back(draw);
}

SdlDraw* SdlDrawList::PreviousOf(const SdlDraw& draw) {
  auto it = std::lower_bound(previous_.begin(), previous_.end(), draw.key,
                             [](const SdlDraw& p, const void* key) { return p.key < key; });
  return it != previous_.end() && it->key == draw.key ? &*it : nullptr;
}

void SdlDrawList::Sort(bool backdrop, const ShowsIn& showsIn) {
  onBackdrop_.clear();
  moving_.clear();
  onWindow_.clear();
  movingBounds_.clear();
  rebuilds_.clear();
  for (size_t i = 0; i < draws_.size(); ++i) {
    SdlDraw& draw = draws_[i];
    const SdlDraw* before = draw.before = PreviousOf(draw);
    draw.same = before && static_cast<const SdlDrawLook&>(*before) == draw;
    // Whether the draw could stand on the backdrop: it looks as it did (or is new: a thing
    // that keeps still from its first frame costs one redraw of its box). Geometry is drawn
    // every frame. One that changed a moment ago (a tank between steps, the field while the
    // camera shakes) is likely to change again: joining and leaving the backdrop would redraw
    // its box there each time, so it waits until it has settled.
    const bool unchanged =
        backdrop && draw.kind != SdlDraw::Kind::Geometry && (!before || draw.same);
    draw.settled = !unchanged ? 0
                   : before   ? std::min(before->settled + 1, kSettleFrames)
                              : kSettleFrames;
    if (unchanged && draw.settled >= kSettleFrames) {
      draw.onBackdrop = true;
      draw.backdropIndex = static_cast<int>(onBackdrop_.size());
      onBackdrop_.push_back(i);
      // A still draw goes under every moving one drawn before it. Where it meets them, one
      // whose pixels hide what they cover is drawn again over them on the window (a panel a
      // plane flies under); one that lets them show through is put together there afresh,
      // every draw in order (the forest over a tank).
      for (const SDL_Rect& m : movingBounds_) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&m, &draw.bounds, &both)) continue;
        if (draw.Hides()) {
          draw.covers = movingBounds_.size();
          onWindow_.push_back(i);
          break;
        }
        if (!showsIn || showsIn(draw, both)) AddApart(rebuilds_, both);
      }
    } else {
      moving_.push_back(i);
      onWindow_.push_back(i);
      movingBounds_.push_back(draw.bounds);
    }
  }
}

void SdlDrawList::AddApart(std::vector<SDL_Rect>& boxes, SDL_Rect box) {
  // Overlapping boxes become one, so no pixel is put together twice.
  for (size_t k = 0; k < boxes.size();) {
    if (SDL_HasIntersection(&boxes[k], &box)) {
      SDL_UnionRect(&boxes[k], &box, &box);
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
      k = 0;
    } else {
      ++k;
    }
  }
  boxes.push_back(box);
}

bool SdlDrawList::WindowChanges(std::vector<SDL_Rect>& areas) {
  for (SdlDraw& before : previous_) before.seen = false;
  const auto add = [&](const SDL_Rect& box) {
    SDL_Rect shown;
    if (SDL_IntersectRect(&box, &window_, &shown)) AddApart(areas, shown);
  };
  for (const SDL_Rect& cell : layerDirty_) add(cell);
  int lastOrder = -1;
  for (const SdlDraw& draw : draws_) {
    SdlDraw* before = draw.before;
    if (draw.same && !before->seen && draw.kind != SdlDraw::Kind::Geometry) {
      before->seen = true;
      if (before->order < lastOrder) return false;  // draws changed places
      lastOrder = before->order;
      continue;
    }
    add(draw.bounds);
    if (before && !before->seen) {
      before->seen = true;
      add(before->bounds);
    }
  }
  for (const SdlDraw& before : previous_)
    if (!before.seen) add(before.bounds);
  return true;
}

bool SdlDrawList::BackdropChanges(std::vector<SDL_Rect>& areas) {
  bool reordered = false;
  int lastIndex = -1;
  for (size_t i : onBackdrop_) {
    const SdlDraw& draw = draws_[i];
    SdlDraw* before = draw.before;
    if (draw.same && before->onBackdrop) {
      before->matched = true;
      if (before->backdropIndex < lastIndex) reordered = true;  // still draws changed places
      lastIndex = before->backdropIndex;
      areas.insert(areas.end(), layerDirty_.begin() + draw.firstDirty,
                   layerDirty_.begin() + draw.firstDirty + draw.dirtyCount);
    } else {
      areas.push_back(draw.bounds);
    }
  }
  for (const SdlDraw& before : previous_)
    if (before.onBackdrop && !before.matched) areas.push_back(before.bounds);
  return reordered;
}

void SdlDrawList::EndFrame() {
  for (size_t i = 0; i < draws_.size(); ++i) draws_[i].order = static_cast<int>(i);
  previous_.swap(draws_);
  std::stable_sort(previous_.begin(), previous_.end(),
                   [](const SdlDraw& a, const SdlDraw& b) { return a.key < b.key; });
}

}  // namespace eg::sdl
