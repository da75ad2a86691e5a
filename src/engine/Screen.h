#pragma once
// The display a scene is shown on, in pixels. The app sets it at start and on every resize;
// tests set it directly. Cameras and canvases read it.

namespace eg {

struct Screen {
  /// The narrowest shape the screens are laid out for. A narrower screen (a portrait window)
  /// shows that shape whole, as wide as the screen and centred, with bars above and below.
  static constexpr float kMinLayoutAspect = 4.0f / 3.0f;

  /// Drawable width in pixels.
  int width = 1280;
  /// Drawable height in pixels.
  int height = 720;

  /// Width over height; 1 for a degenerate screen so nothing divides by zero.
  [[nodiscard]] constexpr float aspect() const {
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  }
  /// Width over height of the laid-out picture: the screen's, at least kMinLayoutAspect.
  [[nodiscard]] constexpr float layoutAspect() const {
    return aspect() > kMinLayoutAspect ? aspect() : kMinLayoutAspect;
  }
  /// Height in pixels of the laid-out picture: the whole height, less on a narrow screen.
  [[nodiscard]] constexpr float layoutHeight() const {
    const float h = static_cast<float>(height);
    const float fitted = static_cast<float>(width) / kMinLayoutAspect;
    return aspect() < kMinLayoutAspect && fitted < h ? fitted : h;
  }
};

}  // namespace eg
