#pragma once
// Vibration pulses as gamepad rumble: the first attached gamepad rumbles; without one, or
// with one that has no motors, a pulse does nothing.

#include <cstdint>

#include "engine/Vibrator.h"

struct _SDL_GameController;

namespace eg::sdl {

class SdlRumbleVibrator : public eg::Vibrator {
 public:
  /// Motor strengths of a pulse, 0 to 0xFFFF: short pulses need a firm kick to be felt.
  static constexpr uint16_t kLowFrequencyStrength = 0xC000;
  static constexpr uint16_t kHighFrequencyStrength = 0xC000;

  /// Starts SDL's gamepad support on the first pulse or query; if it cannot start, logs one
  /// line and never rumbles.
  SdlRumbleVibrator() = default;
  /// Closes the gamepad it opened.
  ~SdlRumbleVibrator() override;
  SdlRumbleVibrator(const SdlRumbleVibrator&) = delete;
  SdlRumbleVibrator& operator=(const SdlRumbleVibrator&) = delete;

  /// Rumbles the gamepad for `milliseconds`, replacing a running rumble.
  void Vibrate(long milliseconds) override;
  void Cancel() override;
  /// Whether a gamepad is attached now (it is opened on the way).
  [[nodiscard]] bool hasGamepad();

 private:
  /// The open gamepad, first opening the first one attached (gamepads come and go); nullptr
  /// when there is none.
  _SDL_GameController* Gamepad();

  _SDL_GameController* pad_ = nullptr;
  bool triedInit_ = false;
  bool initialised_ = false;
};

}  // namespace eg::sdl
