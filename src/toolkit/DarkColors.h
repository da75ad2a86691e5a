#pragma once
// The second named palette: the shared scheme, a black alpha_zero, the greys for dimmed
// buttons and beige.
// Status: here for the design; the game does not use it (only its tests do).

#include "toolkit/PaletteScheme.h"

class DarkColors : public PaletteScheme {
 public:
  DarkColors() = delete;

  /// Black, fully transparent.
  static constexpr eg::Color alpha_zero{0, 0, 0, 0};
  static constexpr eg::Color alpha_max1{0.35f, 0.35f, 0.35f, 1};
  static constexpr eg::Color alpha_max2{0.2f, 0.2f, 0.2f, 1};
  static constexpr eg::Color alpha_max3{1, 1, 1, 1};
  static constexpr eg::Color alpha_half{0.4f, 0.4f, 0.4f, 1};
  static constexpr eg::Color dark_white{0.4f, 0.4f, 0.4f, 1};
  static constexpr eg::Color beige{249 / 255.0f, 228 / 255.0f, 183 / 255.0f, 1};
};
