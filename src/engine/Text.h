#pragma once
// UI text laid out in its rectangle.

#include <string>

#include "engine/Graphic.h"
#include "engine/TextAnchor.h"

namespace eg {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // a label must not swallow the press meant for a button
  explicit Text(std::string text_, float fontSize_ = 32) : Text() {
    text = std::move(text_);
    fontSize = fontSize_;
  }

  std::string text;
  /// Height of a line in canvas units (before scale).
  float fontSize = 32;
  /// Where the block of lines sits in the rectangle.
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace eg
