#pragma once
// The display a scene is shown on, in pixels. The app sets it at start and on every resize;
// tests set it directly. Cameras and canvases read it.

namespace eg {

struct Screen {
  /// Drawable width in pixels.
  int width = 1280;
  /// Drawable height in pixels.
  int height = 720;

  /// Width over height; 1 for a degenerate screen so nothing divides by zero.
  [[nodiscard]] constexpr float aspect() const {
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  }
};

}  // namespace eg
