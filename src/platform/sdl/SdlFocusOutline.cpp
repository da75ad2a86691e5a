/*
 * Draws four filled bars just outside the focused button's screen rectangle. The focus comes from
 * the scene's UI event system, and a missing system, button or RectTransform ends the call before
 * anything is drawn. The blend mode and draw colour set here stay set on the renderer.
 */
#include "platform/sdl/SdlFocusOutline.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"

namespace eg::sdl {

void DrawFocusOutline(SDL_Renderer* renderer, const eg::Scene& scene) {
  const auto* events = scene.GetSystem<eg::UiEventSystem>();
  const eg::Button* button = events ? events->focus().focused() : nullptr;
  const auto* rect = button ? button->gameObject().GetComponent<eg::RectTransform>() : nullptr;
  if (!rect) return;
  const eg::Rect r = rect->ScreenRect();
  // Thick enough to read on a phone-sized screen: 6 canvas units, at least 2 pixels.
  const int thickness =
      std::max(2, static_cast<int>(std::lround(6 * eg::Canvas::ScaleFactor(scene.screen))));
  // Screen pixels grow upward; SDL's rows grow downward.
  const int left = static_cast<int>(std::lround(r.xMin())) - thickness;
  // With a screen 720 pixels high, yMax 700 and thickness 6, the outline starts at row 720 - 700 -
  // 6 = 14.
  const int top = scene.screen.height - static_cast<int>(std::lround(r.yMax())) - thickness;
  const int width = static_cast<int>(std::lround(r.width)) + 2 * thickness;
  const int height = static_cast<int>(std::lround(r.height)) + 2 * thickness;
  // The bars share the corner squares, which shows no seam because they are drawn unblended in one
  // colour.
  const SDL_Rect sides[] = {{left, top, width, thickness},
                            {left, top + height - thickness, width, thickness},
                            {left, top, thickness, height},
                            {left + width - thickness, top, thickness, height}};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 255, 214, 64, 255);
  SDL_RenderFillRects(renderer, sides, 4);
}

}  // namespace eg::sdl
