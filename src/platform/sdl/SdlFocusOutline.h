#pragma once
// The frame around the button that has the keyboard focus.

#include <array>
#include <optional>

#include <SDL_rect.h>

namespace eg {
class Scene;
}

namespace eg::sdl {

/// The frame's colour: gold, opaque.
inline constexpr SDL_Color kFocusOutlineColor{255, 214, 64, 255};

/// The four sides (window pixels, rows down, laid out for scene.screen) of the frame around
/// the focused button of the scene's UI event system; none when no button has the focus.
[[nodiscard]] std::optional<std::array<SDL_Rect, 4>> FocusOutline(const eg::Scene& scene);

}  // namespace eg::sdl
