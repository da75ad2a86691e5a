/*
 * Works out the frame drawn around the focused button: it follows the scene's UI event system to
 * the button with the focus, takes that button's rectangle on screen and returns four thin boxes
 * in window pixels. It keeps no state and draws nothing itself; the renderer asks for the boxes
 * while it records a frame.
 */
#include "platform/sdl/SdlFocusOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"

namespace eg::sdl {

std::optional<std::array<SDL_Rect, 4>> FocusOutline(const eg::Scene& scene) {
  const auto* events = scene.GetSystem<eg::UiEventSystem>();
  const eg::Button* button = events ? events->focus().focused() : nullptr;
  const auto* rect = button ? button->gameObject().GetComponent<eg::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  const eg::Rect r = rect->ScreenRect();
  // Thick enough to read on a phone-sized screen: 6 canvas units, at least 2 pixels.
  const int thickness =
      std::max(2, static_cast<int>(std::lround(6 * eg::Canvas::ScaleFactor(scene.screen))));
  // Screen pixels grow upward; SDL's rows grow downward.
  const int left = static_cast<int>(std::lround(r.xMin())) - thickness;
  // With a screen 720 high, a button whose yMax is 300 and a thickness of 6, the frame starts at
  // row 720 - 300 - 6 = 414.
  const int top = scene.screen.height - static_cast<int>(std::lround(r.yMax())) - thickness;
  const int width = static_cast<int>(std::lround(r.width)) + 2 * thickness;
  const int height = static_cast<int>(std::lround(r.height)) + 2 * thickness;
  // The sides lie outside the button and overlap at the corners, which cannot be seen in an opaque
  // colour.
  return std::array<SDL_Rect, 4>{SDL_Rect{left, top, width, thickness},
                                 SDL_Rect{left, top + height - thickness, width, thickness},
                                 SDL_Rect{left, top, thickness, height},
                                 SDL_Rect{left + width - thickness, top, thickness, height}};
}

}  // namespace eg::sdl
