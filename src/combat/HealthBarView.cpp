/*
 * Start pairs the Image and the sprite of the frame with those of its fill child, and Update then
 * mirrors image state onto sprites each frame.
 */
#include "combat/HealthBarView.h"

#include "combat/TankLayout.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"

void HealthBarView::Start() {
  // This object is the frame of the health bar.
  frameImage = gameObject().GetComponent<eg::Image>();
  frameSprite = gameObject().GetComponent<eg::SpriteRenderer>();
  if (eg::Transform* fill = transform().GetChild(EnemyTankLayout::kHealthBarFill)) {
    fillImage = fill->gameObject().GetComponent<eg::Image>();
    fillSprite = fill->gameObject().GetComponent<eg::SpriteRenderer>();
  }
}

void HealthBarView::Update() {
  // The bar stays upright above the tank, whichever way the tank faces.
  if (eg::Transform* bar = transform().parent(); bar && bar->parent()) {
    bar->SetRotation({});
    bar->SetPosition(bar->parent()->position() + eg::Vector3{0, height, 0});
  }
  if (frameImage && frameSprite) frameSprite->color.a = frameImage->color.a;
  eg::Image* image = fillImage.Get();
  eg::SpriteRenderer* sprite = fillSprite.Get();
  if (!image || !sprite) return;
  sprite->color.a = image->color.a;
  const float amount = image->ClampedFill();
  eg::Transform& t = sprite->transform();
  t.SetLocalScale({amount, 1, 1});
  // Scaling shrinks the fill about its centre, so the centre moves left by half the lost width: at
  // amount 0.5 and fullWidth 0.65 it goes to -0.1625, which keeps the left end at -0.325.
  t.SetLocalPosition({-(1 - amount) * fullWidth / 2, 0, 0});
}
