#pragma once
// The game in a window: events into the scene's input and screen, one scene frame per
// display frame, drawing and pacing; and drawing a scene off screen for a screenshot.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdl/SdlArt.h"

namespace eg {
class Scene;
}
union SDL_Event;

/// Drives the windowed loop in place of the player and the clock: a replay in a window.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  /// Each event of the window; none reaches the scene's input.
  virtual void Event(const SDL_Event& event) = 0;
  /// Called until it gives nothing, each round of the loop, with the real seconds since the
  /// last round (0 after the first call of a round): the seconds of the next frame to step,
  /// with its input put into the scene; nothing when no frame is due.
  virtual std::optional<double> NextFrame(eg::Scene& scene, double realSeconds) = 0;
  /// Nothing is left to play: the loop ends.
  [[nodiscard]] virtual bool Done() const = 0;
};

/// How RunWindowedLoop runs.
struct WindowedLoopOptions {
  /// Stop after this many frames; absent: run until the window closes.
  std::optional<long> frameLimit;
  /// Stop once the scene's unscaled clock reaches this many seconds.
  std::optional<double> seconds;
  /// The window's size at start.
  int width = 1280;
  int height = 720;
  /// Called each frame before the window's events go into scene.input.
  std::function<void(eg::Scene&)> beforeInput;
  /// Called each frame after the window's events went into scene.input, before the frame.
  std::function<void(eg::Scene&)> beforeFrame;
  /// Called with the seconds a frame steps, just before Scene::Frame.
  std::function<void(eg::Scene&, double)> frameStarts;
  /// Called after each Scene::Frame; false ends the loop.
  std::function<bool(eg::Scene&)> frameEnds;
  /// Called each round after its frame was presented, or not: the window showed it already.
  std::function<void(eg::Scene&, bool presented)> afterFrame;
  /// When set, it gives the frames, their input and their seconds; the window's events go to
  /// it, and the scene's screen keeps what the source sets.
  FrameSource* source = nullptr;
  /// When not empty: the last frame is saved here as PNG when the loop ends.
  std::filesystem::path screenshot;
};

/// How RunWindowedLoop ended.
enum class WindowedEnd {
  NoWindow,          ///< no window opened (logged); nothing ran
  Done,              ///< ran, and saved the last frame when asked to
  ScreenshotFailed,  ///< ran, but the asked-for picture of the last frame was not written
};

/// The game's atlas as the SDL renderer reads it.
[[nodiscard]] eg::sdl::SdlArt GameArt();

/// SDL's video, started to learn whether the game can be seen here and kept started for the
/// window, which would otherwise connect to the display a second time.
class DisplayCheck {
 public:
  DisplayCheck();
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  /// Why the game cannot be seen here, or nullopt when a real display is there: no video at
  /// all, or only SDL's dummy or offscreen driver (what SDL falls back to without one). With
  /// EG_ALLOW_DUMMY_VIDEO=1 in the environment those drivers count as a display, so a
  /// measuring run can draw frames that nobody sees.
  [[nodiscard]] const std::optional<std::string>& missing() const { return missing_; }
  /// Whether SDL turned a stop signal into a quit since it started.
  [[nodiscard]] bool QuitAsked() const;

 private:
  bool started_ = false;
  std::optional<std::string> missing_;
};

/// Opens the "Eagle Guard" window (resizable, options' size to start) and runs the scene in it:
/// per frame the events go into scene.input and the drawable size into scene.screen, the
/// scene steps by the real time since the last frame (at most 0.1 s, so a stall does not
/// replay seconds of battle at once), then it is drawn, presented and paced to
/// scene.time.targetFrameRate (60 when unset); a frame that would look as the one on the
/// window is neither drawn nor presented, and its wait ends at the first event. The focused
/// button is outlined. F11 toggles
/// full screen.
[[nodiscard]] WindowedEnd RunWindowedLoop(eg::Scene& scene, const WindowedLoopOptions& options);

/// Draws the scene as it is now, laid out for `width` × `height` (scene.screen is set to
/// it), on a hidden window of SDL's dummy video driver with the software renderer, and
/// saves it to `file` as PNG. Needs no display. Returns false with a log line on failure.
bool SaveSceneScreenshot(eg::Scene& scene, const std::filesystem::path& file, int width = 1280,
                         int height = 720);
