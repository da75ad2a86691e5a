#pragma once
// The painted sprites, by name, in the order they were painted; the atlas packs them, and
// later painters reuse earlier sprites (the tutorial pictures are made of the game's sprites).

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/PixelCanvas.h"

namespace content {

class SpriteSet {
 public:
  /// Adds a sprite under `name`. A name already taken, or an empty canvas, is logged and
  /// ignored, so the first sprite of a name stays.
  void Add(std::string name, PixelCanvas canvas);
  /// The sprite of that name, or null.
  [[nodiscard]] const PixelCanvas* Find(std::string_view name) const;
  /// The sprite of that name, or an empty canvas with a log line; for painters that compose
  /// pictures from sprites that must exist.
  [[nodiscard]] const PixelCanvas& Get(std::string_view name) const;
  /// Every sprite in painting order.
  [[nodiscard]] const std::vector<std::pair<std::string, PixelCanvas>>& sprites() const {
    return sprites_;
  }

 private:
  std::vector<std::pair<std::string, PixelCanvas>> sprites_;
  std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace content
