#pragma once
// The look of a named UI element's coming and going: content put on the element's object
// ("UIE - <name>"). An element object without one uses the defaults (scale in and out over
// 0.25 s).

#include "engine/Component.h"

namespace eg {

class UIElement : public Component {
 public:
  enum class Animation : uint8_t {
    /// Scale from 0 up to the authored scale (the one the object has when the manager first
    /// looks it up) on show, back down to 0 on hide.
    Scale,
    /// The alpha of the object's CanvasGroup (added when missing) from 0 to 1, and back.
    Fade,
    /// Appears and goes at once.
    None,
  };

  static constexpr Animation kDefaultAnimation = Animation::Scale;
  /// Seconds of scaled time.
  static constexpr float kDefaultDuration = 0.25f;

  Animation show = kDefaultAnimation;
  Animation hide = kDefaultAnimation;
  /// Seconds of scaled time.
  float showDuration = kDefaultDuration;
  float hideDuration = kDefaultDuration;
};

}  // namespace eg
