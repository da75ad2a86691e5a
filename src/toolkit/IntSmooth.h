#pragma once
// Counts a number from one end to the other along the eased progress and passes each rounded
// value to a callback (the score tally's count-up).

#include <functional>

#include "toolkit/Smooth.h"

class IntSmooth : public Smooth {
 public:
  /// Receives each rounded value.
  using VoidInt = std::function<void(int)>;
  /// Turns the interpolated value into the int handed on.
  using VoidRound = std::function<int(float)>;

  /// The values at progress 0 and 1; either may be the larger (a count-down).
  float startFloat = 0;
  float destinationFloat = 0;
  /// Owned; both must be set for anything to be passed on.
  VoidInt function;
  VoidRound roundFunction;

  /// Sets the callback, the two ends and the rounding, then DefaultAttributes (out-quadratic).
  IntSmooth& SetAttributes(VoidInt function, float startFloat, float destinationFloat,
                           VoidRound roundFunction);
  /// Sets only the two ends; curve and callbacks stay.
  IntSmooth& ReSetAttributes(float startFloat, float destinationFloat);

 protected:
  /// Calls function(roundFunction(start + (destination - start) * t)), t = lerp within [0, 1].
  /// Without both callbacks it logs "IntSmooth: callbacks not set" and calls nothing.
  void DOExecute(float lerp) override;
};
