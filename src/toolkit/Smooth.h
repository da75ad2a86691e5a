#pragma once
// Base of anything a countdown drives with its progress: applies the chosen easing curve to the
// progress and hands the eased value to DOExecute.

#include "toolkit/Easing.h"

class Smooth {
 public:
  Smooth() = default;
  virtual ~Smooth() = default;

  /// A new smooth is in-out linear, which passes the progress through unchanged.
  Easing::InOutType inOutType = Easing::InOutType::InOut;
  Easing::EasingType easingType = Easing::EasingType::Linear_1;

  /// Out-quadratic: fast at first, slowing toward the end.
  void DefaultAttributes();
  /// Eases `percent` (0 to 1) by the form and curve and passes the result to DOExecute. An
  /// inOutType outside the enumeration counts as InOut.
  void Execute(float percent);

  /// Called by the countdown when it restarts.
  virtual void ResetSmooth() {}
  /// Called by the countdown when it completes.
  virtual void FinishSmooth() {}

 protected:
  /// Receives the eased value of each Execute.
  virtual void DOExecute(float /*lerp*/) {}
};
