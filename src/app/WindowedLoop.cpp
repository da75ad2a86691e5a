#include "app/WindowedLoop.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "app/AssetFolder.h"
#include "app/ReplayReader.h"
#include "assets/ArtAtlas.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRumbleVibrator.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlWindow.h"

namespace {

/// Brings the scene's screen and the input's geometry in line with the window.
void FollowWindow(const eg::sdl::SdlWindow& window, eg::Scene& scene, eg::sdl::SdlInput& input) {
  // On a high-density display 1280 window points may be 2560 drawable pixels, so the input is
  // given both sizes to convert between them.
  const eg::sdl::SdlWindow::Size pixels = window.DrawableSize();
  const eg::sdl::SdlWindow::Size points = window.WindowSize();
  // A window without a drawable area keeps the previous screen size, so the scene is not laid out
  // for zero pixels.
  if (pixels.width > 0 && pixels.height > 0) scene.screen = {pixels.width, pixels.height};
  input.SetGeometry(points.width, points.height, scene.screen.width, scene.screen.height);
}

}  // namespace

eg::sdl::SdlArt GameArt() {
  const content::ArtAtlas& atlas = content::ArtAtlas::Get();
  eg::sdl::SdlArt art;
  art.width = atlas.width();
  art.height = atlas.height();
  art.fill = content::ArtAtlas::WriteGameTexture;
  // Holding the atlas by reference works because Get() returns the one static atlas, which
  // outlives the renderer.
  art.find = [&atlas](std::string_view name) -> std::optional<eg::sdl::SdlArt::Sprite> {
    const content::SpriteRect* r = atlas.Find(name);
    if (!r) return std::nullopt;
    return eg::sdl::SdlArt::Sprite{r->x, r->y, r->w, r->h, r->pixelsPerUnit};
  };
  return art;
}

DisplayCheck::DisplayCheck() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    missing_ = std::string("no video: ") + SDL_GetError();
    return;
  }
  started_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* allow = SDL_getenv("EG_ALLOW_DUMMY_VIDEO");
  if (allow && std::string(allow) == "1") return;
  if (driver == "dummy" || driver == "offscreen")
    missing_ = "only SDL's " + driver + " video driver";
}

bool DisplayCheck::QuitAsked() const {
  if (!started_) return false;
  SDL_PumpEvents();
  return SDL_HasEvent(SDL_QUIT);
}

DisplayCheck::~DisplayCheck() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowedEnd RunWindowedLoop(eg::Scene& scene, const WindowedLoopOptions& options) {
  // Touches drive the pointer themselves; SDL's mouse copies of them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  eg::sdl::SdlWindow window;
  if (!window.Open("Eagle Guard", options.width, options.height)) {
    eg::Warn("Window: " + window.error());
    return WindowedEnd::NoWindow;
  }
  bool pads = false;
  WindowedEnd end = WindowedEnd::Done;
  {
    eg::sdl::SdlRenderer renderer(window.renderer(), GameArt(),
                                  {.pack = AssetFolder::TextPackFile()});
    eg::sdl::SdlInput input;
    FrameSource* source = options.source;
    if (!source) FollowWindow(window, scene, input);
    // The source's screen the window was last made to fit; it opened at the first one.
    eg::sdl::SdlWindow::Size asked = {scene.screen.width, scene.screen.height};
    window.TakeFrameSeconds();
    // One frame of the scene: true when the loop goes on.
    const auto step = [&](double seconds) {
      if (options.frameStarts) options.frameStarts(scene, seconds);
      scene.Frame(seconds);
      return !options.frameEnds || options.frameEnds(scene);
    };
    bool going = true;
    for (long frame = 0; going && (!options.frameLimit || frame < *options.frameLimit); ++frame) {
      if (options.seconds && scene.time.unscaledTime >= *options.seconds) break;
      if (scene.quitRequested) break;
      if (source && source->Done()) break;
      if (options.beforeInput) options.beforeInput(scene);
      if (!source) input.BeginFrame(scene.input);
      const bool open = window.PumpEvents([&](const SDL_Event& e) {
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
          renderer.ResetTextures();
        if (e.type == SDL_WINDOWEVENT) renderer.Invalidate();  // shown, exposed, resized...
        if (source) {
          source->Event(e);
          return;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          FollowWindow(window, scene, input);
        input.Handle(e, scene.input);
      });
      if (!open) break;
      if (source) {
        double real = window.TakeFrameSeconds();
        while (going && !source->Done()) {
          const std::optional<double> seconds = source->NextFrame(scene, real);
          if (!seconds) break;
          real = 0;
          going = step(*seconds);
        }
        // The source's screen is the window's: a recorded resize resizes it.
        if (scene.screen.width != asked.width || scene.screen.height != asked.height) {
          asked = {scene.screen.width, scene.screen.height};
          window.Resize(asked);
        }
      } else {
        if (options.beforeFrame) options.beforeFrame(scene);
        // A long frame is capped for the game's motion, but the stall still counts as real time.
        const double taken = window.TakeFrameSeconds();
        scene.time.realtimeSinceStartup += taken - std::min(taken, kMaxFrameSeconds);
        going = step(std::min(taken, kMaxFrameSeconds));
      }
      // A frame that looks as the one on the window is not presented again.
      const bool changed = renderer.DrawChanges(scene);
      window.Present(scene.time.targetFrameRate, changed);
      if (options.afterFrame) options.afterFrame(scene, changed);
      // Gamepads are optional: without the subsystem the keys and the pointer still work.
      // Opened once the first frame is out, and not for a run that ends with it; pads already
      // plugged in arrive as events.
      const bool last = options.frameLimit && frame + 1 >= *options.frameLimit;
      if (frame == 0 && !last) {
        pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!pads) eg::Warn(std::string("Gamepads: ") + SDL_GetError());
        auto* rumble = scene.GetSystem<eg::sdl::SdlRumbleVibrator>();
        if (pads && rumble) rumble->GamepadsOpened();
      }
    }
    // The presented frame is gone from the back buffer: draw the last state once more.
    if (!options.screenshot.empty()) {
      renderer.Draw(scene);
      if (!eg::sdl::TakeScreenshot(window.renderer(), options.screenshot))
        end = WindowedEnd::ScreenshotFailed;
    }
  }
  if (pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return end;
}

bool SaveSceneScreenshot(eg::Scene& scene, const std::filesystem::path& file, int width,
                         int height) {
  if (width <= 0 || height <= 0) {
    eg::Warn("Screenshot: bad size " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  // Over any SDL_VIDEODRIVER of the environment: this window is never to be seen.
  const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!videoWasUp) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool saved = false;
  {
    eg::sdl::SdlWindow window;
    if (window.Open("Eagle Guard", width, height, {.hidden = true, .softwareRenderer = true})) {
      scene.screen = {width, height};
      eg::sdl::SdlRenderer renderer(window.renderer(), GameArt(),
                                    {.pack = AssetFolder::TextPackFile()});
      renderer.Draw(scene);
      saved = eg::sdl::TakeScreenshot(window.renderer(), file);
    } else {
      eg::Warn("Screenshot: no window: " + window.error());
    }
  }
  if (!videoWasUp) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return saved;
}
