#pragma once
// Places rectangles on a strip of fixed width that grows downward (skyline, bottom-left
// rule). Feeding it tallest first packs the atlas tightly; the same input always gives the same
// places.

#include <optional>
#include <vector>

namespace content {

class AtlasPacker {
 public:
  /// Top-left corner of a placed rectangle, in pixels.
  struct Place {
    int x = 0;
    int y = 0;
  };

  /// A strip `width` pixels wide, empty.
  explicit AtlasPacker(int width);

  /// Places a w x h rectangle as high up as it goes, then as far left; empty when it is wider
  /// than the strip or has no area.
  [[nodiscard]] std::optional<Place> Add(int w, int h);
  /// The lowest edge of anything placed so far.
  [[nodiscard]] int usedHeight() const { return usedHeight_; }

 private:
  struct Segment {
    int x;
    int y;  // top of the free space above this stretch of the skyline
    int width;
  };

  std::vector<Segment> skyline_;
  int width_;
  int usedHeight_ = 0;
};

}  // namespace content
