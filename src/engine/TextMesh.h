#pragma once
// Text drawn in the world at its object's pose (damage numbers, popups). Plain data for the
// renderer.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TextAnchor.h"

namespace eg {

class TextMesh : public Component {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string text_, float fontSize_ = 0.4f)
      : text(std::move(text_)), fontSize(fontSize_) {}

  std::string text;
  /// Height of a line in world units (before the object's scale).
  float fontSize = 0.4f;
  Color color = Color::white();
  /// Which point of the text block sits at the object's position.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Same ordering as sprite renderers: higher on top.
  int sortingOrder = 0;
  bool enabled = true;
};

}  // namespace eg
