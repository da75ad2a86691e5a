#pragma once
// Shows an enemy's health-bar images in the world: the images keep the bar's state (fill,
// fade) as the battle code writes it; this copies it onto the sprites the world draws, the
// fill cut from the left as its amount drops. It sits on the bar's frame.

#include "engine/Behaviour.h"

namespace eg {
class Image;
class SpriteRenderer;
}  // namespace eg

class HealthBarView : public eg::Behaviour {
 public:
  /// The bar's fill, in world units at full length.
  float fullWidth = 0.65f;
  /// How far above the tank's centre the bar rides, in world units. The bar object (this
  /// object's parent) is kept upright at that height every frame.
  float height = 0.52f;

  /// Finds the frame's Image and SpriteRenderer here and the fill's on its child
  /// EnemyTankLayout::kHealthBarFill; a missing one leaves its part undrawn by this view.
  void Start() override;
  /// Copies the alpha of both images and the fill amount (limited to [0, 1]) as the fill
  /// sprite's x scale, keeping its left end in place.
  void Update() override;

 private:
  eg::Ref<eg::Image> frameImage, fillImage;
  eg::Ref<eg::SpriteRenderer> frameSprite, fillSprite;
};
