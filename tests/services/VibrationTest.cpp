/*
 * Checks how Vibration turns requests into pulses, seen from two sides: the scene's trace records
 * and the calls that reach an installed motor. The static functions are not handed a scene, yet
 * their records arrive in the fixture's one. Accepted pulses are traced with or without a motor,
 * while refused requests reach neither side and leave a log line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Vibrator.h"
#include "services/Vibration.h"

using eg::Scene;
using testing::ElementsAre;

namespace {

// Stands in for the device motor.
class FakeVibrator : public eg::Vibrator {
 public:
  explicit FakeVibrator(std::vector<long>& pulses) : pulses_(pulses) {}
  void Vibrate(long milliseconds) override { pulses_.push_back(milliseconds); }
  // -1 marks a cancel in the same list, which keeps its place among the pulses. Negative durations
  // are refused before they get here, so the two cannot be confused.
  void Cancel() override { pulses_.push_back(-1); }

 private:
  std::vector<long>& pulses_;
};

class VibrationTest : public testing::Test {
 protected:
  VibrationTest() {
    scene.trace.SetSink([this](const eg::Trace::Json& r) {
      if (r["kind"] == "vibrate") traced.push_back(r["ms"]);
    });
  }
  Scene scene;
  std::vector<long> traced;
};

TEST_F(VibrationTest, PulsesAreTracedEvenWithoutAMotor) {
  Vibration::Vibrate(40);
  Vibration::Vibrate();
  Vibration::Cancel();
  // Three calls but two entries: Cancel leaves no "vibrate" record.
  EXPECT_THAT(traced, ElementsAre(40, Vibration::kDefaultMilliseconds));
  EXPECT_TRUE(Vibration::HasVibrator());
}

TEST_F(VibrationTest, InstalledVibratorGetsEachPulseAndCancel) {
  std::vector<long> pulses;
  scene.AddSystem<FakeVibrator>(pulses);
  Vibration::Vibrate(20);
  Vibration::Vibrate(25);
  Vibration::Cancel();
  EXPECT_THAT(pulses, ElementsAre(20, 25, -1));
  EXPECT_THAT(traced, ElementsAre(20, 25));
}

TEST_F(VibrationTest, PatternIsOnePulseOfItsOnTimes) {
  std::vector<long> pulses;
  scene.AddSystem<FakeVibrator>(pulses);
  const long pattern[] = {100, 30, 50, 20, 10};  // off, on, off, on, off
  Vibration::Vibrate(pattern, -1);
  Vibration::Vibrate(pattern, 2);
  // The on times sit at the odd indexes: 30 + 20 = 50. Repeat index 2 is within the five entries,
  // yet gives the same single pulse as -1.
  EXPECT_THAT(pulses, ElementsAre(50, 50));
  EXPECT_THAT(traced, ElementsAre(50, 50));
}

TEST_F(VibrationTest, BadDurationsAndRepeatIndexesAreLoggedAndIgnored) {
  std::vector<long> pulses;
  scene.AddSystem<FakeVibrator>(pulses);
  eg::LogCapture log;
  const long pattern[] = {0, 30};
  const long negative[] = {0, -30};
  Vibration::Vibrate(-5);
  Vibration::Vibrate(pattern, 2);
  Vibration::Vibrate(pattern, -2);
  Vibration::Vibrate(negative, -1);
  Vibration::Vibrate(0);  // no pulse, nothing wrong
  EXPECT_TRUE(pulses.empty());
  EXPECT_TRUE(traced.empty());
  // Five calls, four lines, as the zero duration is dropped silently. Index 2 is just past the two
  // entries, and -2 is below the accepted -1.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(log.Contains("Vibration: negative duration -5 ms ignored"));
  EXPECT_TRUE(log.Contains("Vibration: repeat index 2 outside a pattern of 2 ignored"));
}

}  // namespace
