/*
 * Checks the easing curves from several sides: a table of hand-worked values, a comparison of the
 * power forms with formulas written out here, and the behaviour for an unhandled type. The last
 * tests cover the forms built on top of the basic curves, one split at the middle and one blended
 * by a signed weight.
 */
#include "toolkit/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"

namespace {

using Type = Easing::EasingType;

struct CurveCase {
  const char* form;
  // The two-argument signature also selects the right overload of EaseInOut, which has a
  // three-argument form too.
  float (*ease)(float, Type);
  float step;
  Type type;
  float expected;
};

TEST(Easing, KnownValues) {
  const CurveCase cases[] = {
      {"in", Easing::EaseIn, 0.5f, Type::Quadratic_3, 0.25f},
      {"out", Easing::EaseOut, 0.5f, Type::Quadratic_3, 0.75f},
      {"inout", Easing::EaseInOut, 0.25f, Type::Quadratic_3, 0.125f},
      {"inout", Easing::EaseInOut, 0.75f, Type::Cubic_4, 0.9375f},
      {"out", Easing::EaseOut, 0.5f, Type::Cubic_4, 0.875f},
      {"out", Easing::EaseOut, 0.5f, Type::Quartic_5, 0.9375f},
      {"in", Easing::EaseIn, 0.5f, Type::Quintic_6, 0.03125f},
      {"in", Easing::EaseIn, 0.3f, Type::Linear_1, 0.3f},
      {"out", Easing::EaseOut, 1.7f, Type::Linear_1, 1.7f},
      // The step sits exactly at one half, in every form.
      {"in", Easing::EaseIn, 0.5f, Type::Step_0, 1},
      {"out", Easing::EaseOut, 0.5f, Type::Step_0, 1},
      {"inout", Easing::EaseInOut, 0.5f, Type::Step_0, 1},
      {"inout", Easing::EaseInOut, 0.49f, Type::Step_0, 0},
      {"out", Easing::EaseOut, 1, Type::Sine_2, 1},
      {"in", Easing::EaseIn, 0, Type::Sine_2, 0},
  };
  for (const CurveCase& c : cases) {
    EXPECT_FLOAT_EQ(c.ease(c.step, c.type), c.expected)
        << c.form << " step " << c.step << " type " << static_cast<int>(c.type);
  }
  // At one half the sine form goes through a rounded pi, so a small absolute tolerance is used.
  EXPECT_NEAR(Easing::Sine::EaseInOut(0.5f), 0.5f, 1e-6f);
}

// The sign trick of the out and in-out forms must give the same curve for odd and even powers.
TEST(Easing, PowerFormsMatchTheirClosedForms) {
  for (int n = 2; n <= 5; ++n) {
    for (float s : {0.0f, 0.1f, 0.4f, 0.5f, 0.6f, 0.9f, 1.0f}) {
      const auto nf = static_cast<float>(n);
      EXPECT_NEAR(Easing::Power::EaseOut(s, n), 1 - std::pow(1 - s, nf), 1e-6f) << n << " " << s;
      const float t = 2 * s;
      // For n = 2 and s = 0.6, t is 1.2 and the second branch gives 1 - 0.5 * 0.8^2 = 0.68. At s =
      // 0.5 both branches give 0.5, so the halves join.
      const float inOut = t < 1 ? 0.5f * std::pow(t, nf) : 1 - 0.5f * std::pow(2 - t, nf);
      EXPECT_NEAR(Easing::Power::EaseInOut(s, n), inOut, 1e-6f) << n << " " << s;
    }
  }
}

TEST(Easing, UnknownTypeLogsAndGivesZero) {
  const auto bad = static_cast<Type>(7);
  eg::LogCapture log;
  EXPECT_EQ(Easing::EaseIn(0.3f, bad), 0);
  EXPECT_EQ(Easing::EaseOut(0.3f, bad), 0);
  EXPECT_EQ(Easing::EaseInOut(0.3f, bad), 0);
  // The exact list also proves that each call logs one line under its own name.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"EaseIn error", "EaseOut error", "EaseInOut error"}));
}

TEST(Easing, SplitInOutTakesEachHalfFromItsType) {
  // Below one half the first type applies: 0.5 * (2 * 0.25)^2 = 0.125. Above it the linear second
  // type returns 0.75 unchanged.
  EXPECT_FLOAT_EQ(Easing::EaseInOut(0.25f, Type::Quadratic_3, Type::Linear_1), 0.125f);
  EXPECT_FLOAT_EQ(Easing::EaseInOut(0.75f, Type::Quadratic_3, Type::Linear_1), 0.75f);
  EXPECT_FLOAT_EQ(Easing::EaseInOut(0.5f, Type::Linear_1, Type::Cubic_4), 0.5f);
}

TEST(Easing, EaseBlendsTowardTheCurveByAcceleration) {
  // s = 0.5: in-quadratic 0.25, out-quadratic 0.75.
  EXPECT_FLOAT_EQ(Easing::Ease(0.5f, 1, Type::Quadratic_3), 0.25f);
  // Halfway between the straight line and the in curve: 0.5 + 0.5 * (0.25 - 0.5) = 0.375.
  EXPECT_FLOAT_EQ(Easing::Ease(0.5f, 0.5f, Type::Quadratic_3), 0.375f);
  // A negative weight leans to the out curve, and -3 acts as -1; unlimited it would give 1.25.
  EXPECT_FLOAT_EQ(Easing::Ease(0.5f, -3, Type::Quadratic_3), 0.75f);
  EXPECT_FLOAT_EQ(Easing::Ease(0.5f, 0, Type::Quadratic_3), 0.5f);
}

}  // namespace
