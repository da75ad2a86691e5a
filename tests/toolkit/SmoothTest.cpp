/*
 * Checks the easing curves of Smooth and their use in IntSmooth by feeding in progress values and
 * comparing what comes out. One recorder overrides the protected hook that Execute reaches, the
 * other is a callback that appends to a vector. The comparisons are exact, so the eased inputs are
 * fractions that floats hold without error.
 */
#include "toolkit/IntSmooth.h"
#include "toolkit/Smooth.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "toolkit/F.h"

namespace {

/// Records what the smooth hands on.
class RecordingSmooth : public Smooth {
 public:
  std::vector<float> received;

 protected:
  void DOExecute(float lerp) override { received.push_back(lerp); }
};

TEST(Smooth, NewSmoothPassesProgressThrough) {
  RecordingSmooth smooth;
  smooth.Execute(0.3f);
  smooth.Execute(1.2f);
  EXPECT_EQ(smooth.received, (std::vector<float>{0.3f, 1.2f}));
}

TEST(Smooth, FormPicksTheCurve) {
  RecordingSmooth smooth;
  smooth.DefaultAttributes();
  smooth.Execute(0.5f);  // out-quadratic
  smooth.inOutType = Easing::InOutType::In;
  smooth.Execute(0.5f);
  smooth.inOutType = static_cast<Easing::InOutType>(9);  // counts as in-out
  // At 0.25 the curves differ: in gives 0.0625, out 0.4375 and in-out 2 * 0.25 * 0.25 = 0.125. At
  // 0.5 in-out would give 0.5, the same as linear.
  smooth.Execute(0.25f);
  EXPECT_EQ(smooth.received, (std::vector<float>{0.75f, 0.25f, 0.125f}));
}

class IntSmoothTest : public ::testing::Test {
 protected:
  void SetUp() override {
    smooth.SetAttributes([this](int v) { calls.push_back(v); }, 0, 10,
                         [](float v) { return F::Roundup(v); });
  }
  IntSmooth smooth;
  std::vector<int> calls;
};

TEST_F(IntSmoothTest, CountsUpOutQuadraticRoundedUp) {
  smooth.Execute(0);
  smooth.Execute(0.5f);  // 7.5
  smooth.Execute(1);
  EXPECT_EQ(calls, (std::vector<int>{0, 8, 10}));
}

TEST_F(IntSmoothTest, LerpIsLimitedToTheEnds) {
  smooth.inOutType = Easing::InOutType::InOut;
  smooth.easingType = Easing::EasingType::Linear_1;
  // Unlimited, 1.3 would give 13 and -0.2 would give -2.
  smooth.Execute(1.3f);
  smooth.Execute(-0.2f);
  EXPECT_EQ(calls, (std::vector<int>{10, 0}));
}

TEST_F(IntSmoothTest, ReSetAttributesKeepsCurveAndCallbacks) {
  smooth.ReSetAttributes(100, 200);
  // Out-quadratic gives 0.75 at 0.5, so 100 + 0.75 * 100 = 175; a linear curve would give 150.
  smooth.Execute(0.5f);
  EXPECT_EQ(calls, (std::vector<int>{175}));
}

TEST(IntSmooth, MissingCallbacksAreLoggedNotCalled) {
  IntSmooth smooth;
  // The capture has to exist before Execute, which logs the message.
  eg::LogCapture log;
  smooth.Execute(0.5f);
  EXPECT_TRUE(log.Contains("IntSmooth: callbacks not set"));
}

}  // namespace
