#pragma once
// The device's vibration motor as a scene system: the app adds one (gamepad rumble on the
// desktop); a scene without one does not vibrate.

#include "engine/SceneSystem.h"

namespace eg {

class Vibrator : public SceneSystem {
 public:
  /// Vibrates for `milliseconds`, replacing a pulse still running.
  virtual void Vibrate(long milliseconds) = 0;
  /// Ends a running pulse.
  virtual void Cancel() = 0;
};

}  // namespace eg
