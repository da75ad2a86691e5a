#pragma once
// Easing curves: the linear and step curves and the sine and power curves in their in, out and
// in-out forms. Pure functions of a progress value, in single precision; the progress is not
// limited to [0, 1].

class Easing {
 public:
  /// Which half of a curve is used: the slow start, the slow end, or both.
  enum class InOutType : int { InOut = 0, Out = 1, In = 2 };

  /// The curve. The digit in a name is not its value: `Linear_1` is 0 and `Step_0` is 1.
  enum class EasingType : int {
    Linear_1 = 0,
    Step_0 = 1,
    Sine_2 = 2,
    Quadratic_3 = 3,
    Cubic_4 = 4,
    Quartic_5 = 5,
    Quintic_6 = 6,
  };

  /// Pi / 2 in single precision.
  static constexpr float HalfPi = 1.5707964f;

  /// Quarter sine waves (half a wave for in-out); 0 at 0 and 1 at 1.
  class Sine {
   public:
    /// sin(s × π/2 − π/2) + 1.
    static float EaseIn(float linearStep);
    /// sin(s × π/2).
    static float EaseOut(float linearStep);
    static float EaseInOut(float linearStep);
  };

  /// Curves of s to the power `power` (2 quadratic … 5 quintic); 0 at 0 and 1 at 1.
  class Power {
   public:
    /// s^power.
    static float EaseIn(float linearStep, int power);
    /// 1 - (1 - s)^power.
    static float EaseOut(float linearStep, int power);
    /// The in curve on the first half, the out curve on the second.
    static float EaseInOut(float linearStep, int power);
  };

  /// The in form of `type`; an unknown type logs "EaseIn error" and gives 0.
  static float EaseIn(float linearStep, EasingType type);
  /// The out form of `type`; an unknown type logs "EaseOut error" and gives 0.
  static float EaseOut(float linearStep, EasingType type);
  /// The in-out form of `type`; an unknown type logs "EaseInOut error" and gives 0.
  static float EaseInOut(float linearStep, EasingType type);
  /// The in-out form of `easeInType` below one half and of `easeOutType` from one half on.
  static float EaseInOut(float linearStep, EasingType easeInType, EasingType easeOutType);
  /// Blends the step toward the in curve (acceleration > 0) or the out curve (< 0) by
  /// |acceleration| limited to [0, 1].
  static float Ease(float linearStep, float acceleration, EasingType type);
};
