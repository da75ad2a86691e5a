/*
 * Keeps sprites in a vector in painting order, with a map from each name to its place there.
 */
#include "assets/SpriteSet.h"

#include "engine/Log.h"

namespace content {

void SpriteSet::Add(std::string name, PixelCanvas canvas) {
  if (canvas.width() == 0 || canvas.height() == 0) {
    eg::Warn("SpriteSet: sprite " + name + " is empty; left out");
    return;
  }
  if (index_.count(name) != 0) {
    eg::Warn("SpriteSet: sprite " + name + " painted twice; the first one stays");
    return;
  }
  // Must come before the append: the size is still the new sprite's index, and the name is moved
  // away on the next line.
  index_.emplace(name, sprites_.size());
  sprites_.emplace_back(std::move(name), std::move(canvas));
}

const PixelCanvas* SpriteSet::Find(std::string_view name) const {
  auto it = index_.find(name);
  // The pointer goes stale when a later Add makes the vector grow.
  return it == index_.end() ? nullptr : &sprites_[it->second].second;
}

const PixelCanvas& SpriteSet::Get(std::string_view name) const {
  static const PixelCanvas kEmpty;
  const PixelCanvas* found = Find(name);
  if (found == nullptr) {
    eg::Warn("SpriteSet: no sprite " + std::string(name));
    return kEmpty;
  }
  return *found;
}

}  // namespace content
