#pragma once
// The orthographic camera that shows the world. Centred on its object's world position, looking
// down the z axis; it does not turn. Screen points are pixels with the origin at the
// bottom-left corner and y up.

#include "engine/Component.h"
#include "engine/Math.h"

namespace eg {

class Camera : public Component {
 public:
  /// Half the visible height, in world units.
  float orthographicSize = 5;
  /// What the renderer clears the screen to before drawing the world.
  Color backgroundColor = Color::black();

  /// The first active camera of the current scene, or nullptr.
  [[nodiscard]] static Camera* main();

  /// Width over height of the view: the scene's screen's laid-out shape (see Screen), which
  /// the canvas covers exactly.
  [[nodiscard]] float aspect() const;
  /// The view's world size: (2 × size × aspect, 2 × size).
  [[nodiscard]] Vector2 viewSize() const;
  /// Screen pixels per world unit: the laid-out height over 2 × size.
  [[nodiscard]] float PixelsPerUnit() const;
  /// Pixels; z is the point's depth in front of the camera (world z − camera z).
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
  /// The inverse: z of `screen` is the depth in front of the camera.
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

}  // namespace eg
