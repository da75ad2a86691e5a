/*
 * Start launches the rise, the fades and the delayed removal together over the same `seconds`, so
 * the popup needs no Update to end itself.
 */
#include "combat/RiseAndFade.h"

#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Tween.h"

void RiseAndFade::Start() {
  eg::Transform& t = transform();
  eg::Tween::MoveLocalY(t, t.localPosition().y + rise, seconds);
  if (auto* sprite = gameObject().GetComponent<eg::SpriteRenderer>())
    eg::Tween::Fade(*sprite, 0, seconds);
  if (auto* text = gameObject().GetComponent<eg::TextMesh>()) eg::Tween::Fade(*text, 0, seconds);
  scene().Destroy(&gameObject(), seconds);
}
