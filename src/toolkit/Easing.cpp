#include "toolkit/Easing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Log.h"

namespace {

constexpr float kPi = 3.1415927f;

// Jumps from 0 to 1 at one half, with 0.5 itself already giving 1. The in, out and in-out forms
// share this curve.
float StepCurve(float s) {
  return s < 0.5f ? 0.0f : 1.0f;
}

/// The curve of `type` in one form; nothing for an unknown type.
template <class SineForm, class PowerForm>
std::optional<float> Pick(float s, Easing::EasingType type, SineForm sine, PowerForm power) {
  using T = Easing::EasingType;
  // There is no default label, so a value cast from outside the enumeration falls through to the
  // nullopt below.
  switch (type) {
    case T::Linear_1:
      return s;
    case T::Step_0:
      return StepCurve(s);
    case T::Sine_2:
      return sine(s);
    case T::Quadratic_3:
    case T::Cubic_4:
    case T::Quartic_5:
    case T::Quintic_6:
      // Quadratic_3 is power 2, each later type one more.
      return power(s, static_cast<int>(type) - 1);
  }
  return std::nullopt;
}

}  // namespace

float Easing::Sine::EaseIn(float linearStep) {
  return std::sin(linearStep * HalfPi - HalfPi) + 1.0f;
}

float Easing::Sine::EaseOut(float linearStep) {
  return std::sin(linearStep * HalfPi);
}

float Easing::Sine::EaseInOut(float linearStep) {
  return (std::sin(linearStep * kPi - HalfPi) + 1.0f) * 0.5f;
}

float Easing::Power::EaseIn(float linearStep, int power) {
  return std::pow(linearStep, static_cast<float>(power));
}

float Easing::Power::EaseOut(float linearStep, int power) {
  // Written with the sign so that even and odd powers share one formula.
  const float sign = power % 2 == 0 ? -1.0f : 1.0f;
  // For power 2 and step 0.5 this is -(0.25 - 1) = 0.75; for power 3 it is -0.125 + 1 = 0.875.
  return sign * (std::pow(linearStep - 1.0f, static_cast<float>(power)) + sign);
}

float Easing::Power::EaseInOut(float linearStep, int power) {
  const float t = linearStep * 2.0f;
  if (t < 1.0f) return EaseIn(t, power) * 0.5f;
  // At step 0.75, t is 1.5; with power 2 the tail is 0.25 and the result -0.5 * (0.25 - 2) =
  // 0.875.
  const int sign = power % 2 == 0 ? -1 : 1;
  // The second half is evaluated in double and rounded once at the end.
  const double tail = std::pow(static_cast<double>(t - 2.0f), static_cast<double>(power));
  return static_cast<float>(sign / 2.0 * (tail + 2.0 * sign));
}

float Easing::EaseIn(float linearStep, EasingType type) {
  if (auto eased = Pick(linearStep, type, Sine::EaseIn, Power::EaseIn)) return *eased;
  eg::Warn("EaseIn error");
  return 0;
}

float Easing::EaseOut(float linearStep, EasingType type) {
  if (auto eased = Pick(linearStep, type, Sine::EaseOut, Power::EaseOut)) return *eased;
  eg::Warn("EaseOut error");
  return 0;
}

float Easing::EaseInOut(float linearStep, EasingType type) {
  if (auto eased = Pick(linearStep, type, Sine::EaseInOut, Power::EaseInOut)) return *eased;
  eg::Warn("EaseInOut error");
  return 0;
}

float Easing::EaseInOut(float linearStep, EasingType easeInType, EasingType easeOutType) {
  // The sine, power and linear in-out forms all pass through 0.5 at the midpoint, so mixing those
  // types joins without a jump.
  return EaseInOut(linearStep, linearStep < 0.5f ? easeInType : easeOutType);
}

float Easing::Ease(float linearStep, float acceleration, EasingType type) {
  float eased = linearStep;
  // An acceleration of 0 takes neither branch, so eased equals linearStep and the step comes back
  // unchanged.
  if (acceleration > 0) {
    eased = EaseIn(linearStep, type);
  } else if (acceleration < 0) {
    eased = EaseOut(linearStep, type);
  }
  const float amount = std::clamp(std::fabs(acceleration), 0.0f, 1.0f);
  // Quadratic at step 0.5 with acceleration 0.5 gives 0.5 + (0.25 - 0.5) * 0.5 = 0.375.
  return linearStep + (eased - linearStep) * amount;
}
