#pragma once
// The base of everything drawn on a canvas (Image, Text): colour, visibility and whether it
// catches the pointer. Needs a RectTransform on the same object for its rectangle; without one
// it is neither drawn nor hit.

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace eg {

class RectTransform;

class Graphic : public Component {
 public:
  /// The authored colour; fades and tints tween it.
  Color color = Color::white();
  /// Drawn and hit only while enabled and the object is active in the hierarchy.
  bool enabled = true;
  /// Whether it takes pointer events. An active raycast target swallows a press even when it
  /// is transparent and handles nothing: that is how a blocking layer works.
  bool raycastTarget = true;
  /// Set by a Button's pressed or disabled state; multiplied into the drawn colour so the
  /// authored colour stays untouched.
  Color tint = Color::white();

  /// The colour to draw: color × tint, with the alpha of every CanvasGroup above multiplied in.
  [[nodiscard]] Color DrawColor() const;
  /// The RectTransform beside it, or nullptr.
  [[nodiscard]] RectTransform* rectTransform() const;
  /// Enabled, active in the hierarchy and laid out by a RectTransform.
  [[nodiscard]] bool IsDrawn() const;

 private:
  mutable CanvasGroup::Chain groups_;
};

}  // namespace eg
