#pragma once
// The colours both named palettes (LightColors, DarkColors) share. Each base colour has a light_
// variant halfway to white and a dark_ variant at half intensity, all opaque; the few
// exceptions are marked where they are defined.
// Status: here for the design; the game does not use it (only its tests do).

#include "engine/Math.h"

namespace palette {

/// Halfway between `c` and white, opaque.
constexpr eg::Color Light(eg::Color c) {
  // Inputs within 0 to 1 give channels within 0.5 to 1: a channel at 0 becomes 0.5 and one at 1
  // stays 1. The alpha of `c` is dropped, so a transparent input comes out opaque as well.
  return {(c.r + 1) / 2, (c.g + 1) / 2, (c.b + 1) / 2, 1};
}
/// `c` at half intensity, opaque.
constexpr eg::Color Dark(eg::Color c) {
  // Halving the three channels alike keeps their ratio, and only the alpha is set apart, since
  // halving it too would make the colour translucent.
  return {c.r / 2, c.g / 2, c.b / 2, 1};
}

}  // namespace palette

// The constants need Light and Dark as free functions outside the class: a constexpr member
// function cannot be called in the initialiser of a static member while the class is still
// incomplete. Each constant must also come after the ones it is derived from.
class PaletteScheme {
 public:
  /// `c` with its alpha replaced.
  static constexpr eg::Color Alpha(eg::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
  // The colour channels stay as they are, so a blend from `c` to this value changes only the
  // alpha.
  static constexpr eg::Color AlphaZero(eg::Color c) { return Alpha(c, 0); }
  static constexpr eg::Color AlphaHalf(eg::Color c) { return Alpha(c, 0.5f); }
  static constexpr eg::Color AlphaMax(eg::Color c) { return Alpha(c, 1); }

  static constexpr eg::Color black = eg::Color::black();
  static constexpr eg::Color clear = eg::Color::clear();
  static constexpr eg::Color white = eg::Color::white();

  static constexpr eg::Color gray = eg::Color::grey();
  static constexpr eg::Color light_gray = palette::Light(gray);
  static constexpr eg::Color dark_gray = palette::Dark(gray);
  // The grey spellings are aliases of the gray ones, so a change belongs in the gray constants.
  static constexpr eg::Color grey = gray;
  static constexpr eg::Color light_grey = light_gray;
  static constexpr eg::Color dark_grey = dark_gray;

  static constexpr eg::Color red = eg::Color::red();
  static constexpr eg::Color light_red = palette::Light(red);
  static constexpr eg::Color dark_red = palette::Dark(red);

  static constexpr eg::Color carrot{1, 0.25f, 0};
  /// Not lightened: the same value as carrot.
  static constexpr eg::Color light_carrot = carrot;
  static constexpr eg::Color dark_carrot = palette::Dark(carrot);

  static constexpr eg::Color orange{1, 0.5f, 0};
  // Works out as (1, 0.75, 0.5), and the dark variant below as (0.5, 0.25, 0).
  static constexpr eg::Color light_orange = palette::Light(orange);
  static constexpr eg::Color dark_orange = palette::Dark(orange);

  /// No light or dark variant.
  static constexpr eg::Color brown{0.375f, 0.1875f, 0};

  static constexpr eg::Color ease_yellow{1, 0.75f, 0};
  static constexpr eg::Color light_ease_yellow = palette::Light(ease_yellow);
  static constexpr eg::Color dark_ease_yellow = palette::Dark(ease_yellow);

  static constexpr eg::Color yellow = eg::Color::yellow();
  /// The variants follow pure yellow (1, 1, 0), not the engine's yellow.
  static constexpr eg::Color light_yellow = palette::Light({1, 1, 0});
  // Works out as (0.5, 0.5, 0), while light_yellow is (1, 1, 0.5).
  static constexpr eg::Color dark_yellow = palette::Dark({1, 1, 0});

  static constexpr eg::Color banana_green{0.75f, 1, 0};
  static constexpr eg::Color light_banana_green = palette::Light(banana_green);
  static constexpr eg::Color dark_banana_green = palette::Dark(banana_green);

  static constexpr eg::Color green = eg::Color::green();
  static constexpr eg::Color light_green = palette::Light(green);
  static constexpr eg::Color dark_green = palette::Dark(green);

  /// No light variant.
  static constexpr eg::Color pale_green{0, 1, 0.5f};
  static constexpr eg::Color dark_pale_green = palette::Dark(pale_green);

  static constexpr eg::Color cyan = eg::Color::cyan();
  static constexpr eg::Color light_cyan = palette::Light(cyan);
  static constexpr eg::Color dark_cyan = palette::Dark(cyan);

  static constexpr eg::Color cloud_blue{0, 0.75f, 1};
  static constexpr eg::Color light_cloud_blue = palette::Light(cloud_blue);
  static constexpr eg::Color dark_cloud_blue = palette::Dark(cloud_blue);
  // Follows cloud_blue through its dark variant: (0, 0.375, 0.5).
  static constexpr eg::Color ice = dark_cloud_blue;

  static constexpr eg::Color pale_blue{0, 0.375f, 1};
  static constexpr eg::Color light_pale_blue = palette::Light(pale_blue);
  static constexpr eg::Color dark_pale_blue = palette::Dark(pale_blue);

  static constexpr eg::Color blue = eg::Color::blue();
  static constexpr eg::Color light_blue = palette::Light(blue);
  static constexpr eg::Color dark_blue = palette::Dark(blue);

  static constexpr eg::Color violet{0.5f, 0, 1};
  static constexpr eg::Color light_violet = palette::Light(violet);
  static constexpr eg::Color dark_violet = palette::Dark(violet);

  static constexpr eg::Color purple{0.75f, 0, 1};
  static constexpr eg::Color light_purple = palette::Light(purple);
  static constexpr eg::Color dark_purple = palette::Dark(purple);

  // _Color takes its pink names from this colour and its two variants, so changing it changes them
  // too.
  static constexpr eg::Color magenta{1, 0, 1};
  static constexpr eg::Color light_magenta = palette::Light(magenta);
  static constexpr eg::Color dark_magenta = palette::Dark(magenta);

  static constexpr eg::Color rose{1, 0, 0.5f};
  static constexpr eg::Color light_rose = palette::Light(rose);
  static constexpr eg::Color dark_rose = palette::Dark(rose);

 protected:
  // Protected, so the scheme serves as a base class and is not created on its own.
  PaletteScheme() = default;
};
