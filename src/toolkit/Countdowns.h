#pragma once
// Shortcuts for the countdowns the screens make and remove.

#include "engine/Object.h"
#include "toolkit/Countdown.h"
#include "toolkit/IntSmooth.h"

namespace eg {
class Component;
}

class Countdowns {
 public:
  Countdowns() = delete;

  /// Adds to the caller's object a per-frame countdown of `initialCountdown` seconds, running
  /// and removed on completion, that on every tick passes to `function` the ceiling of the
  /// out-quadratic value between `startFloat` and `destinationFloat`; the last call passes
  /// exactly the destination. Returns it for further setters.
  static Countdown& IntRUp(eg::Component& caller, IntSmooth::VoidInt function, float startFloat,
                           float destinationFloat, float initialCountdown);
  /// Removes the countdown from its object at the end of the step, unless it is gone already
  /// (an empty handle, deleted, or already being removed).
  static void Destroy(const eg::Ref<Countdown>& countdown);
};
