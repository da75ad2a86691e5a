/*
 * Replaces two steps of Bullet's strike: the sound drops the tag test, and the cut picks its
 * debris by the layer struck.
 */
#include "combat/Bullet_Lv3.h"

#include "engine/Collision2D.h"
#include "services/AudioController.h"

void Bullet_Lv3::PlayImpactSound() const {
  AudioController::Play("explode");
}

void Bullet_Lv3::CutTiles(const eg::Collision2D& collision) {
  if (brickLayer && collision.gameObject == brickLayer.Get()) {
    CutAtContacts(collision, brickExplodeEffect);
  } else if (steelLayer && collision.gameObject == steelLayer.Get()) {
    CutAtContacts(collision, steelExplodeEffect);
  }
}
