#pragma once
// The art the SDL renderer draws from: one RGBA picture and where each named sprite lies on
// it. The app fills it from the game's atlas; the platform layer knows no art of its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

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
  /// Writes the width × height pixels into `argb` as 0xAARRGGBB words
  /// (SDL_PIXELFORMAT_ARGB8888), row-major, top row first, and into `opaque` a bit per pixel
  /// saying whether it is opaque (pixel i in bit i % 64 of word i / 64); false when it has no
  /// pixels. Called whenever the renderer makes its textures (at start and after a device
  /// reset); the renderer keeps no copy of the pixels once they are uploaded.
  std::function<bool(std::span<uint32_t> argb, std::span<uint64_t> opaque)> fill;
  /// The sprite of a name, or nullopt.
  std::function<std::optional<Sprite>(std::string_view)> find;
};

}  // namespace eg::sdl
