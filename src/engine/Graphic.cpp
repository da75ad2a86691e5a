/*
 * Works out the colour and visibility of a graphic from its own fields, its object and the canvas
 * groups above.
 */
#include "engine/Graphic.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace eg {

Color Graphic::DrawColor() const {
  const float groupAlpha = groups_.StateFor(transform()).alpha;
  // Groups scale alpha only: 0.5 under a group of 0.5 gives 0.25 with a white tint.
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

bool Graphic::IsDrawn() const {
  return enabled && gameObject().activeInHierarchy() && rectTransform() != nullptr;
}

}  // namespace eg
