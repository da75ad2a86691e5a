#include "engine/Camera.h"

#include <algorithm>

#include "engine/Scene.h"

namespace eg {

Camera* Camera::main() {
  Scene* scene = Scene::CurrentOrNull();
  return scene ? scene->FindObjectOfType<Camera>() : nullptr;
}

float Camera::aspect() const {
  return scene().screen.layoutAspect();
}

Vector2 Camera::viewSize() const {
  return {2 * orthographicSize * aspect(), 2 * orthographicSize};
}

float Camera::PixelsPerUnit() const {
  // The view is exactly the laid-out height tall; a size of 0, or a screen of no width or
  // height (a minimised window), would divide by zero.
  const float size = orthographicSize > 0 ? orthographicSize : 1e-6f;
  return std::max(scene().screen.layoutHeight(), 1.0f) / (2 * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Screen& s = scene().screen;
  const Vector3 c = transform().position();
  const float k = PixelsPerUnit();
  // At that scale on a 1280-wide screen, a point one unit right of the camera lands at x = 640 +
  // 72 = 712.
  return {(world.x - c.x) * k + static_cast<float>(s.width) / 2,
          (world.y - c.y) * k + static_cast<float>(s.height) / 2, world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Screen& s = scene().screen;
  const Vector3 c = transform().position();
  const float k = PixelsPerUnit();
  return {(screen.x - static_cast<float>(s.width) / 2) / k + c.x,
          (screen.y - static_cast<float>(s.height) / 2) / k + c.y, screen.z + c.z};
}

}  // namespace eg
