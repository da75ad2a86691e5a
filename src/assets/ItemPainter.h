#pragma once
// The six power-ups: a crate for the battlefield and a badge picture for the tutorial, each
// with the item's own icon and plate colour so they tell apart at a glance.

#include "assets/SpriteSet.h"

namespace content {

class ItemPainter {
 public:
  /// The power-ups in tutorial page order; sprite names use these words.
  static constexpr const char* kItems[6] = {"bomb",   "freeze", "life",
                                            "shield", "shovel", "upgrade"};

  /// Adds "crate_<item>" (32 x 32) and "item_picture_<item>" (48 x 48) for every item.
  static void AddAll(SpriteSet& set);
};

}  // namespace content
