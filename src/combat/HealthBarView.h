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
  /// How far above the tank's centre the bar rides.
  float height = 0.52f;

  void Start() override;
  void Update() override;

 private:
  eg::Ref<eg::Image> frameImage, fillImage;
  eg::Ref<eg::SpriteRenderer> frameSprite, fillSprite;
};
