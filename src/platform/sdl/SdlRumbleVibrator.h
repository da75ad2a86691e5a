#pragma once
// Vibration pulses as gamepad rumble: the first attached gamepad rumbles; without one, or
// with one that has no motors, a pulse does nothing. The gamepads are opened by the windowed
// loop once the first frame is out; a pulse asked for before that waits for them.

#include <cstdint>

#include "engine/Vibrator.h"
#include "platform/sdl/PendingRumble.h"

struct _SDL_GameController;

namespace eg::sdl {

class SdlRumbleVibrator : public eg::Vibrator {
 public:
  /// Motor strengths of a pulse, 0 to 0xFFFF: short pulses need a firm kick to be felt.
  static constexpr uint16_t kLowFrequencyStrength = 0xC000;
  static constexpr uint16_t kHighFrequencyStrength = 0xC000;

  /// Takes its own hold on SDL's gamepad support once that is up; if it cannot, logs one line
  /// and never rumbles.
  SdlRumbleVibrator() = default;
  /// Closes the gamepad it opened.
  ~SdlRumbleVibrator() override;
  SdlRumbleVibrator(const SdlRumbleVibrator&) = delete;
  SdlRumbleVibrator& operator=(const SdlRumbleVibrator&) = delete;

  /// Rumbles the gamepad for `milliseconds`, replacing a running rumble.
  void Vibrate(long milliseconds) override;
  void Cancel() override;
  /// Whether a gamepad is attached now (it is opened on the way); none before the gamepads are.
  [[nodiscard]] bool hasGamepad();
  /// SDL's gamepad support has just started: a waiting pulse goes to the pad, for what is left
  /// of its time.
  void GamepadsOpened();

 private:
  /// The open gamepad, first opening the first one attached (gamepads come and go); nullptr
  /// when there is none or the gamepads are not opened yet.
  _SDL_GameController* Gamepad();
  static void Rumble(_SDL_GameController* pad, long milliseconds);

  _SDL_GameController* pad_ = nullptr;
  bool triedInit_ = false;
  bool initialised_ = false;
  PendingRumble pending_;
};

}  // namespace eg::sdl
