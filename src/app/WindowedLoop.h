#pragma once
// The game in a window: events into the scene's input and screen, one scene frame per
// display frame, drawing and pacing; and drawing a scene off screen for a screenshot.

#include <filesystem>
#include <optional>

#include "platform/sdl/SdlArt.h"

namespace eg {
class Scene;
}

/// How RunWindowedLoop runs.
struct WindowedLoopOptions {
  /// Stop after this many frames; absent: run until the window closes.
  std::optional<long> frameLimit;
  /// When not empty: the last frame is saved here as PNG when the loop ends.
  std::filesystem::path screenshot;
};

/// The game's atlas as the SDL renderer reads it.
[[nodiscard]] SdlArt GameArt();

/// Opens the "Eagle Guard" window (resizable, 1280 × 720 to start) and runs the scene in it:
/// per frame the events go into scene.input and the drawable size into scene.screen, the
/// scene steps by the real time since the last frame (at most 0.1 s, so a stall does not
/// replay seconds of battle at once), then it is drawn, presented and paced to
/// scene.time.targetFrameRate (60 when unset). F11 toggles full screen. Returns false (with
/// a log line) when no window opens.
bool RunWindowedLoop(eg::Scene& scene, const WindowedLoopOptions& options);

/// Draws the scene as it is now, laid out for `width` × `height` (scene.screen is set to
/// it), on a hidden window of SDL's dummy video driver with the software renderer, and
/// saves it to `file` as PNG. Needs no display. Returns false with a log line on failure.
bool SaveSceneScreenshot(eg::Scene& scene, const std::filesystem::path& file, int width = 1280,
                         int height = 720);
