#pragma once
// The first named palette: the shared scheme, a white alpha_zero and the pink names.
// Status: here for the design; the game does not use it (only its tests do).

#include "toolkit/PaletteScheme.h"

class LightColors : public PaletteScheme {
 public:
  LightColors() = delete;

  /// White, fully transparent.
  static constexpr eg::Color alpha_zero{1, 1, 1, 0};
  static constexpr eg::Color pink = magenta;
  static constexpr eg::Color light_pink = light_magenta;
  static constexpr eg::Color dark_pink = dark_magenta;
};
