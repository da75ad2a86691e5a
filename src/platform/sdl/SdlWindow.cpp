#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace eg::sdl {
namespace {

AppIdentity& Identity() {
  static AppIdentity identity;
  return identity;
}

void ShowIcon(SDL_Window* window) {
  const AppIdentity& app = Identity();
  if (!app.iconPixels || app.iconSize <= 0) return;
  // The surface only borrows the pixels; SDL copies them into the window's property.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(app.iconPixels), app.iconSize, app.iconSize, 32, app.iconSize * 4,
      SDL_PIXELFORMAT_RGBA8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

void SdlWindow::SetAppIdentity(AppIdentity identity) {
  if (!identity.id.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", identity.id.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", identity.id.c_str(), 0);
  }
  Identity() = std::move(identity);
}

// Undoes Open in reverse order. Each step is checked because Open can fail halfway and leave the
// rest unset.
SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const std::string& title, int width, int height, SdlWindowOptions options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  initialised_ = true;
  // Without a display SDL can only wait for an event by looking every millisecond, which
  // costs more than sleeping the frame out.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  waitsForEvents_ = driver != "dummy" && driver != "offscreen";
  // Pixel art is scaled by whole texels; the hint applies to textures made after it.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.hidden ? static_cast<Uint32>(SDL_WINDOW_HIDDEN) : 0u);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) {
    error_ = SDL_GetError();
    return false;
  }
  if (!options.hidden) ShowIcon(window_);
  if (!options.softwareRenderer)
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = SDL_GetError();
    return false;
  }
  // Below this the HUD's texts would shrink under 14 px; narrower shapes are letterboxed. Set
  // after the renderer, which may make the window anew. A hidden window (headless pictures)
  // keeps the size asked for.
  if (!options.hidden) SDL_SetWindowMinimumSize(window_, 800, 600);
  return true;
}

bool SdlWindow::PumpEvents(const std::function<void(const SDL_Event&)>& onEvent) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Returns at once: `onEvent` does not get the quit event, and later events stay in the queue.
    if (e.type == SDL_QUIT) return false;
    if (onEvent) onEvent(e);
    // Repeats are ignored, or holding the key down would flip the mode over and over.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      fullscreen_ = !fullscreen_;
      SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
  }
  return true;
}

void SdlWindow::Clear(uint8_t r, uint8_t g, uint8_t b) {
  SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
}

void SdlWindow::Present(int targetFps, bool show) {
  if (show) SDL_RenderPresent(renderer_);
  const double frame = 1.0 / (targetFps > 0 ? targetFps : 60);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
  if (frameStart_ && spent < frame) {
    const auto rest = static_cast<Uint32>((frame - spent) * 1000.0);
    if (show || !waitsForEvents_) {
      SDL_Delay(rest);
    } else {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(rest));  // leaves the event queued
    }
  }
  frameStart_ = SDL_GetPerformanceCounter();
}

double SdlWindow::TakeFrameSeconds() {
  uint64_t now = SDL_GetPerformanceCounter();
  // Without the check, the first call would return the counter's whole value as one huge step.
  double dt = lastCounter_ ? static_cast<double>(now - lastCounter_) /
                                 static_cast<double>(SDL_GetPerformanceFrequency())
                           : 0.0;
  lastCounter_ = now;
  return dt;
}

SdlWindow::Size SdlWindow::DrawableSize() const {
  Size s;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
  return s;
}

SdlWindow::Size SdlWindow::WindowSize() const {
  Size s;
  if (window_) SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

void SdlWindow::Resize(Size pixels) {
  if (!window_ || pixels.width <= 0 || pixels.height <= 0) return;
  // Window sizes are in points: a high-density screen has more pixels than points.
  const Size drawable = DrawableSize();
  const Size points = WindowSize();
  const auto toPoints = [](int value, int pointsNow, int pixelsNow) {
    return pixelsNow > 0 && pointsNow > 0
               ? static_cast<int>(static_cast<int64_t>(value) * pointsNow / pixelsNow)
               : value;
  };
  const int width = toPoints(pixels.width, points.width, drawable.width);
  const int height = toPoints(pixels.height, points.height, drawable.height);
  // A size below the window's least was still given by some window manager: it is kept.
  int leastWidth = 0, leastHeight = 0;
  SDL_GetWindowMinimumSize(window_, &leastWidth, &leastHeight);
  if (width < leastWidth || height < leastHeight)
    SDL_SetWindowMinimumSize(window_, std::min(width, leastWidth), std::min(height, leastHeight));
  SDL_SetWindowSize(window_, width, height);
}

}  // namespace eg::sdl
