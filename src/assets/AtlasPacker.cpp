#include "assets/AtlasPacker.h"

#include <algorithm>
#include <limits>

namespace content {

AtlasPacker::AtlasPacker(int width) : width_(std::max(0, width)) {
  skyline_.push_back({0, 0, width_});
}

std::optional<AtlasPacker::Place> AtlasPacker::Add(int w, int h) {
  if (w <= 0 || h <= 0 || w > width_) return std::nullopt;
  int bestY = std::numeric_limits<int>::max();
  size_t bestIndex = 0;
  for (size_t i = 0; i < skyline_.size(); ++i) {
    int x = skyline_[i].x;
    if (x + w > width_) break;
    // The rectangle rests on the highest skyline stretch under its span.
    int y = 0;
    int covered = 0;
    for (size_t j = i; j < skyline_.size() && covered < w; ++j) {
      y = std::max(y, skyline_[j].y);
      covered += skyline_[j].width;
    }
    if (y < bestY) {
      bestY = y;
      bestIndex = i;
    }
  }
  if (bestY == std::numeric_limits<int>::max()) return std::nullopt;

  Place place{skyline_[bestIndex].x, bestY};
  Segment added{place.x, bestY + h, w};
  // Cut the stretches now under the rectangle and put its top in their place.
  std::vector<Segment> next;
  next.reserve(skyline_.size() + 2);
  for (const Segment& s : skyline_) {
    int s0 = s.x, s1 = s.x + s.width;
    int r0 = added.x, r1 = added.x + added.width;
    if (s1 <= r0 || s0 >= r1) {
      next.push_back(s);
      continue;
    }
    if (s0 < r0) next.push_back({s0, s.y, r0 - s0});
    if (s0 <= r0) next.push_back(added);
    if (s1 > r1) next.push_back({r1, s.y, s1 - r1});
  }
  // Neighbours at one height are one stretch.
  skyline_.clear();
  for (const Segment& s : next) {
    if (!skyline_.empty() && skyline_.back().y == s.y) {
      skyline_.back().width += s.width;
    } else {
      skyline_.push_back(s);
    }
  }
  usedHeight_ = std::max(usedHeight_, bestY + h);
  return place;
}

}  // namespace content
