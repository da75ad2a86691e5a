/*
 * Schedules the removal of its own object once, in Start.
 */
#include "combat/DestroyExplodeEffect.h"

#include "engine/Scene.h"

void DestroyExplodeEffect::Start() {
  scene().Destroy(&gameObject(), time);
}
