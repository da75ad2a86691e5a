#pragma once
// The desktop window: SDL2 window and renderer, events, full screen, frame pacing.

#include <cstdint>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Opens a resizable window with a hardware renderer, or the software one where the machine
  /// has none. Returns false (with the reason in error()) when there is no display.
  bool Open(const std::string& title, int width, int height);
  /// Handles pending events. Returns false once the player closed the window. F11 toggles
  /// full screen.
  bool PumpEvents();
  /// Starts a frame by filling the window with one colour (0-255 channels).
  void Clear(uint8_t r, uint8_t g, uint8_t b);
  /// Shows the frame and waits out the rest of a frame at `targetFps` (<= 0: 60).
  void Present(int targetFps);
  /// Real seconds since the previous call (the first call gives 0).
  double TakeFrameSeconds();

  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  uint64_t lastCounter_ = 0;
  uint64_t frameStart_ = 0;
  bool fullscreen_ = false;
  bool initialised_ = false;
  std::string error_;
};
