#include "platform/sdl/SdlRumbleVibrator.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace eg::sdl {

SdlRumbleVibrator::~SdlRumbleVibrator() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlRumbleVibrator::Gamepad() {
  // Not started here: starting it costs the first frame, so the windowed loop starts it after.
  if (!triedInit_) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
    triedInit_ = true;
    // A hold of our own keeps the pad open should the loop let go of the subsystem first.
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_)
      eg::Warn(std::string("Vibration: no gamepad support (") + SDL_GetError() + ")");
  }
  if (!initialised_) return nullptr;
  if (pad_ && SDL_GameControllerGetAttached(pad_)) return pad_;
  if (pad_) {
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  return pad_;
}

void SdlRumbleVibrator::Rumble(SDL_GameController* pad, long milliseconds) {
  // A pad without motors refuses; that is the "no motor" case, nothing to report.
  SDL_GameControllerRumble(pad, kLowFrequencyStrength, kHighFrequencyStrength,
                           static_cast<Uint32>(std::min<long>(milliseconds, 0xFFFFFFFFL)));
}

bool SdlRumbleVibrator::hasGamepad() {
  return Gamepad() != nullptr;
}

void SdlRumbleVibrator::GamepadsOpened() {
  if (const long left = pending_.Take(SDL_GetTicks64()); left > 0)
    if (SDL_GameController* pad = Gamepad()) Rumble(pad, left);
}

void SdlRumbleVibrator::Vibrate(long milliseconds) {
  SDL_GameController* pad = Gamepad();
  if (!triedInit_) pending_.Pulse(SDL_GetTicks64(), milliseconds);
  if (!pad || milliseconds <= 0) return;
  Rumble(pad, milliseconds);
}

void SdlRumbleVibrator::Cancel() {
  pending_.Cancel();
  if (SDL_GameController* pad = Gamepad()) SDL_GameControllerRumble(pad, 0, 0, 0);
}

}  // namespace eg::sdl
