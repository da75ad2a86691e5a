/*
 * Turns real time into recorded frames: NextFrame adds the scaled real seconds to a debt and plays
 * a frame once the debt covers its length. Key events set the pause, step, speed and end state
 * that NextFrame then reads.
 */
#include "app/WindowedReplay.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace {

// After a stall the replay goes on from where it was instead of racing to catch up.
constexpr double kMostOwed = 0.25;

}  // namespace

void WindowedReplay::Event(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN) return;
  const SDL_Keycode key = e.key.keysym.sym;
  if (key == SDLK_RIGHT) {
    // Handled before the repeat check, so holding Right keeps stepping; while running, it leaves
    // no step pending.
    stepOnce_ = paused_;
    return;
  }
  if (e.key.repeat) return;
  if (key == SDLK_SPACE) {
    paused_ = !paused_;
    owed_ = 0;
    std::cerr << "replay: " << (paused_ ? "paused" : "going on") << " at frame " << player_.frame()
              << '\n';
  } else if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS) {
    speed_ = std::min(speed_ * 2, kMaxSpeed);
    std::cerr << "replay: speed " << speed_ << '\n';
  } else if (key == SDLK_MINUS || key == SDLK_KP_MINUS) {
    speed_ = std::max(speed_ / 2, kMinSpeed);
    std::cerr << "replay: speed " << speed_ << '\n';
  } else if (key == SDLK_ESCAPE) {
    ended_ = true;
    std::cerr << "replay: ended at frame " << player_.frame() << '\n';
  }
}

std::optional<double> WindowedReplay::NextFrame(eg::Scene& scene, double realSeconds) {
  if (Done()) return std::nullopt;
  if (paused_) {
    if (!stepOnce_) return std::nullopt;
    stepOnce_ = false;
    // A single step bypasses the debt, so none builds up during a pause.
    return player_.BeforeFrame(scene);
  }
  owed_ = std::min(owed_ + realSeconds * speed_, kMostOwed * speed_);
  const double next = player_.NextSeconds();
  if (owed_ < next) return std::nullopt;
  // The rest stays owed for the next call: at speed 2, 0.02 real seconds owe 0.04, enough for two
  // 0.02-second frames.
  owed_ -= next;
  return player_.BeforeFrame(scene);
}
