#pragma once
// What a picture of a text is made of: the same key always gives the same pixels.

#include <cstdint>
#include <string>
#include <string_view>

namespace eg::sdl {

struct SdlTextKey {
  /// How the lines of a block line up.
  enum class Align : uint8_t { Left, Center, Right };

  std::string text;
  /// The font's em height in pixels.
  int pixelSize = 0;
  /// Lines also break between words to fit this many pixels; 0: only at newlines.
  int wrapWidth = 0;
  Align align = Align::Left;

  /// The whole key as one string, to look pictures up by.
  [[nodiscard]] static std::string Id(std::string_view text, int pixelSize, int wrapWidth,
                                      Align align) {
    std::string id(text);
    id += '\x1f';
    id += std::to_string(pixelSize) + ',' + std::to_string(wrapWidth) + ',' +
          std::to_string(static_cast<int>(align));
    return id;
  }
  [[nodiscard]] std::string Id() const { return Id(text, pixelSize, wrapWidth, align); }
};

}  // namespace eg::sdl
