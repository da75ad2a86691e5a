#pragma once
// A UI picture: a sprite of the art atlas stretched over its rectangle, or a plain colour
// rectangle without a sprite. A filled image shows only a part of itself (health bars, radial
// timers).

#include <string>

#include "engine/Graphic.h"

namespace eg {

class Image : public Graphic {
 public:
  enum class Type : uint8_t { Simple, Filled };
  /// How a filled image is cut. Horizontal grows from the left (origin 0) or right (1),
  /// vertical from the bottom (0) or top (1), radial around the centre starting at the top
  /// (origin 0), right (1), bottom (2) or left (3).
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

  Image() = default;
  explicit Image(std::string sprite_, Color color_ = Color::white()) : sprite(std::move(sprite_)) {
    color = color_;
  }

  /// Atlas sprite name; empty draws a plain rectangle of `color`.
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Which edge or quarter the fill starts from (see FillMethod).
  int fillOrigin = 0;
  /// Radial fills only.
  bool fillClockwise = true;
  /// The part shown, 0 to 1; values outside are read as the nearest bound. Filled images only;
  /// the whole rectangle still catches the pointer.
  float fillAmount = 1;

  /// fillAmount limited to [0, 1] (a NaN reads as 0).
  [[nodiscard]] float ClampedFill() const {
    return fillAmount > 0 ? (fillAmount < 1 ? fillAmount : 1.0f) : 0.0f;
  }
};

}  // namespace eg
