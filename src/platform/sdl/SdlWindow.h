#pragma once
// The desktop window: SDL2 window and renderer, events, full screen, frame pacing.

#include <cstdint>
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eg::sdl {

/// How SdlWindow::Open makes its window.
struct SdlWindowOptions {
  /// Never shown: for drawing off screen (screenshots, benchmarks).
  bool hidden = false;
  /// The software renderer even where the machine has a hardware one.
  bool softwareRenderer = false;
};

/// Who the game's windows say they are to the desktop.
struct AppIdentity {
  /// The desktop file's id, given as the windows' class (X11) or app id (Wayland).
  std::string id;
  /// The windows' icon: `iconSize` x `iconSize` RGBA8 pixels packed as 0xRRGGBBAA, top row
  /// first; not owned, and must outlive the windows.
  int iconSize = 0;
  const uint32_t* iconPixels = nullptr;
};

class SdlWindow {
 public:
  /// Sets who the windows opened after it say they are. Call before SDL's video starts, which
  /// reads the class; a class the environment names already is kept.
  static void SetAppIdentity(AppIdentity identity);

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Opens a resizable window with a hardware renderer, or the software one where the machine
  /// has none. Returns false (with the reason in error()) when there is no display.
  bool Open(const std::string& title, int width, int height, SdlWindowOptions options = {});
  /// Handles pending events, handing each to `onEvent` when given. Returns false once the
  /// player closed the window. F11 toggles full screen.
  bool PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
  /// Starts a frame by filling the window with one colour (0-255 channels).
  void Clear(uint8_t r, uint8_t g, uint8_t b);
  /// Shows the frame and waits out the rest of a frame at `targetFps` (<= 0: 60). A frame not
  /// to be shown (`show` false: the window shows it already) is not presented, and its wait
  /// ends early at the first event (on a real display), so that what the event changes shows
  /// at once.
  void Present(int targetFps, bool show = true);
  /// Real seconds since the previous call (the first call gives 0).
  double TakeFrameSeconds();

  /// A width and height, in pixels or in window points.
  struct Size {
    int width = 0;
    int height = 0;
  };
  /// What the renderer draws on, in pixels (larger than the window on high-density screens).
  [[nodiscard]] Size DrawableSize() const;
  /// The window in points, the unit of mouse positions.
  [[nodiscard]] Size WindowSize() const;
  /// Asks for a window whose drawable is `pixels`, below the least size of a window the player
  /// resizes too (the window manager may still give another size, which arrives as a size
  /// change).
  void Resize(Size pixels);

  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  uint64_t lastCounter_ = 0;
  uint64_t frameStart_ = 0;
  bool fullscreen_ = false;
  bool initialised_ = false;
  bool waitsForEvents_ = false;  // the video driver sleeps until an event comes
  std::string error_;
};

}  // namespace eg::sdl
