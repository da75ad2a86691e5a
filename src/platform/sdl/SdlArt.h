#pragma once
// The art the SDL renderer draws from: one RGBA picture and where each named sprite lies on
// it. The app fills it from the game's atlas; the platform layer knows no art of its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace eg::sdl {

struct SdlArt {
  /// One sprite's place on the picture, in pixels from the top-left corner.
  struct Sprite {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    /// Picture pixels per world unit.
    float pixelsPerUnit = 40;
  };

  int width = 0;
  int height = 0;
  /// Gives the width × height pixels packed 0xRRGGBBAA, row-major, top row first. Called
  /// whenever the renderer makes its textures (at start and after a device reset); the
  /// renderer keeps no copy once they are uploaded.
  std::function<std::vector<uint32_t>()> paint;
  /// The sprite of a name, or nullopt.
  std::function<std::optional<Sprite>(std::string_view)> find;
};

}  // namespace eg::sdl
