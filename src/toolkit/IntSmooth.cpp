/*
 * Smooth::Execute eases the progress and calls DOExecute here, which interpolates between the two
 * ends, rounds and calls back.
 */
#include "toolkit/IntSmooth.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

IntSmooth& IntSmooth::SetAttributes(VoidInt function, float startFloat, float destinationFloat,
                                    VoidRound roundFunction) {
  this->function = std::move(function);
  this->startFloat = startFloat;
  this->destinationFloat = destinationFloat;
  this->roundFunction = std::move(roundFunction);
  // Replaces any curve chosen earlier, so a different one must be set after this call.
  DefaultAttributes();
  return *this;
}

IntSmooth& IntSmooth::ReSetAttributes(float startFloat, float destinationFloat) {
  this->startFloat = startFloat;
  this->destinationFloat = destinationFloat;
  return *this;
}

void IntSmooth::DOExecute(float lerp) {
  if (!function || !roundFunction) {
    eg::Warn("IntSmooth: callbacks not set");
    return;
  }
  // Holds a curve's overshoot at the ends: from 0 to 200, a lerp of 1.1 still gives 200.
  const float t = std::clamp(lerp, 0.0f, 1.0f);
  function(roundFunction(startFloat + (destinationFloat - startFloat) * t));
}
