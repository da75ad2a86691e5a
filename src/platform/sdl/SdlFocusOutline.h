#pragma once
// Outlines the button that has the keyboard focus, over a drawn frame.

struct SDL_Renderer;

namespace eg {
class Scene;
}

namespace eg::sdl {

/// Draws a frame around the focused button of the scene's UI event system, if any, on the
/// renderer's current target (laid out for scene.screen).
void DrawFocusOutline(SDL_Renderer* renderer, const eg::Scene& scene);

}  // namespace eg::sdl
