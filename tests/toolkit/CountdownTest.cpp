/*
 * Drives Countdown components in a headless scene and checks when they tick, complete, restart and
 * disappear. The fixture owns the scene and one object that carries the countdowns; a test sets a
 * countdown up through chained setters, advances frames, then reads counters that its callbacks
 * raised. Progress goes to a recording Smooth, whose list length tells how many ticks drove it. A
 * countdown that destroys itself on completion is watched through an eg::Ref, because the plain
 * reference dangles once the component is removed.
 */
#include "toolkit/Countdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "toolkit/Countdowns.h"

namespace {

/// Records the progress it is driven with and the hooks it receives.
class RecordingSmooth : public Smooth {
 public:
  // One entry per drive, so the size is a tick count and back() is the latest progress.
  std::vector<float> received;
  int resets = 0;
  int finishes = 0;
  void ResetSmooth() override { ++resets; }
  void FinishSmooth() override { ++finishes; }

 protected:
  // Appends without filtering, so a repeated or out-of-range progress value would show up in the
  // list.
  void DOExecute(float lerp) override { received.push_back(lerp); }
};

class CountdownTest : public ::testing::Test {
 protected:
  /// One headless frame of 1/60 s real time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(eg::Scene::kHeadlessFrame);
  }
  /// A countdown of `seconds` that counts its counting ticks.
  Countdown& Counted(float seconds) {
    // The function runs on counting ticks and not while a start delay is still running, so `ticks`
    // separates the two phases.
    Countdown& c = Countdown::New(owner, seconds);
    c.SetExecuteFunction([this] { ++ticks; });
    return c;
  }

  // Must stay declared before `owner`, whose initializer creates an object in this scene.
  eg::Scene scene;
  eg::GameObject& owner = scene.CreateObject("Timer");
  int ticks = 0;
  int completions = 0;
};

// Sixty float steps of 1/60 do not quite add up to 1, so a sliver of time is left after tick 60
// and one more tick is needed. That last tick delivers exactly 1.0 rather than an overshoot, and
// natural completion calls FinishSmooth once.
TEST_F(CountdownTest, OneSecondAtTheFixedStepCompletesOnTick61AndIsRemoved) {
  auto smooth = std::make_shared<RecordingSmooth>();
  Countdown& c = Countdown::New(owner, 1).SetOverrideTimeScale(true);
  c.SetSmoothCountdownAttributes(smooth, 1, false).SetCompleteFunction([this] { ++completions; });
  // Taken while the countdown is alive; after the last Frames call `c` must not be read, and this
  // handle is what can still be asked.
  const eg::Ref<Countdown> ref = c;

  Frames(60);
  ASSERT_EQ(smooth->received.size(), 60u);
  EXPECT_LT(smooth->received.back(), 1.0f);  // the float residue of 60 steps
  EXPECT_GT(c.countdown, 0.0f);
  EXPECT_EQ(completions, 0);

  Frames(1);
  ASSERT_EQ(smooth->received.size(), 61u);
  EXPECT_EQ(smooth->received.back(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(smooth->finishes, 1);
  EXPECT_FALSE(ref);  // removed at the end of the tick's frame
}

// With the override, a delay of 0.05 s takes three steps and the third also counts, so 10 frames
// give 10 - 2 = 8 ticks and leave 1 - 8/60 s. Without it, neither the delay nor the countdown
// moves.
TEST_F(CountdownTest, TimeScaleZeroStopsOnlyTheEngineStep) {
  scene.time.timeScale = 0;
  for (bool override : {false, true}) {
    Countdown& c = Counted(1).SetDelay(0.05f).SetOverrideTimeScale(override);
    Frames(10);  // when counted, the third step ends the delay and counts too
    EXPECT_EQ(c.delayingStart, !override) << override;
    EXPECT_EQ(c.delayStart, override ? 0.0f : 0.05f) << override;
    const float counted = override ? 1 - 8 * Countdown::kFixedFrameStep : 1.0f;
    EXPECT_FLOAT_EQ(c.countdown, counted) << override;
    EXPECT_EQ(ticks, override ? 8 : 0) << override;
    // Both passes share `owner` and `ticks`, so the countdown is stopped and the counter cleared
    // before the next pass.
    c.Deactivate();
    ticks = 0;
  }
}

// The tick that uses up the delay is not lost: 29 ticks only wait, and tick 30 clears
// delayingStart and takes the first step off the countdown.
TEST_F(CountdownTest, HalfSecondDelayEndsOnTick30WhichAlreadyCounts) {
  Countdown& c = Counted(1).SetOverrideTimeScale(true).SetDelay(0.5f);
  Frames(29);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(c.delayingStart);
  Frames(1);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(c.delayingStart);
  EXPECT_FLOAT_EQ(c.countdown, 1 - Countdown::kFixedFrameStep);
}

// SetAutoRestart(true) switches destroyOnComplete off as a side effect. To have both,
// SetDestroyOnComplete(true) has to come after it, as in the chain below; the countdown then
// completes once and is removed.
TEST_F(CountdownTest, AutoRestartWithDestroyRestartsThenGoes) {
  Countdown& c = Counted(0.05f).SetAutoRestart(true);
  EXPECT_FALSE(c.destroyOnComplete);
  c.SetAutoRestart(false);
  EXPECT_FALSE(c.destroyOnComplete);  // false leaves it alone
  c.SetAutoRestart(true).SetDestroyOnComplete(true).SetCompleteFunction([this] { ++completions; });
  const eg::Ref<Countdown> ref = c;
  Frames(2);
  ASSERT_TRUE(ref);
  Frames(1);  // 3 steps of 1/60 use up 0.05 s
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ref);
}

// Each round of 0.05 s takes three ticks, so nine frames make three completions. The last one has
// just refilled the time, which is why the time left equals the initial length. `c` stays readable
// because auto-restart turned destruction off.
TEST_F(CountdownTest, AutoRestartKeepsCounting) {
  Countdown& c = Counted(0.05f).SetAutoRestart(true).SetCompleteFunction([this] { ++completions; });
  Frames(9);
  EXPECT_EQ(completions, 3);
  EXPECT_TRUE(c.isActivate);
  EXPECT_EQ(c.countdown, c.initialCountdown);
}

// Complete() ends the countdown early and at once: the progress jumps to 1 and the complete
// function runs inside the call. Unlike running out by itself, it does not call FinishSmooth. The
// frame that follows removes the component without completing it a second time.
TEST_F(CountdownTest, CompleteDrivesTheSmoothToOneAndSkipsFinishSmooth) {
  auto smooth = std::make_shared<RecordingSmooth>();
  Countdown& c = Countdown::New(owner, 1);
  c.SetSmoothCountdownAttributes(smooth, 1, false).SetCompleteFunction([this] { ++completions; });
  const eg::Ref<Countdown> ref = c;
  Frames(5);
  c.Complete();
  EXPECT_EQ(smooth->received.back(), 1.0f);
  EXPECT_EQ(smooth->finishes, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(c.isActivate);
  EXPECT_TRUE(ref);  // removal waits for the end of the step
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(completions, 1);
}

// A cool-down starts out ready and waits without driving its smooth. IsReadyAndRestart both asks
// and acts: when ready it returns true, resets the smooth and starts a new round; when not, it
// returns false and changes nothing, so `resets` stays at 1.
TEST_F(CountdownTest, ReadyAtStartMakesACoolDown) {
  auto smooth = std::make_shared<RecordingSmooth>();
  Countdown& c = Countdown::New(owner, 0.5f);
  c.SetSmoothCountdownAttributes(smooth, 0.5f, false);
  c.ReadyAtStart();
  Frames(3);
  EXPECT_TRUE(smooth->received.empty());

  EXPECT_TRUE(c.IsReadyAndRestart());
  EXPECT_EQ(smooth->resets, 1);
  Frames(10);
  EXPECT_FALSE(c.IsReadyAndRestart());
  EXPECT_EQ(smooth->resets, 1);
  Frames(20);  // 30 ticks of 1/60 s use up 0.5 s
  EXPECT_TRUE(c.IsReadyAndRestart());
  Frames(1);
  EXPECT_TRUE(eg::Ref<Countdown>(c));  // ReadyAtStart keeps it after completion
}

// Expected progress is (length - left) / length, held between 0 and 1: 0.25 left of 1 gives 0.75,
// and 2 left of 1 gives 0 rather than -1. With length 0 the division means nothing, so no time
// left reads as 1 and time left reads as 0. A negative length follows the formula: -1 of -1 is 0,
// 0.5 of -1 is 1.5, cut to 1.
TEST_F(CountdownTest, PercentFromTimeLeftAndLength) {
  struct Case {
    float left, length, expected;
  };
  const Case cases[] = {
      {2, 1, 0}, {-1, 1, 1},   {0.25f, 1, 0.75f}, {1, 1, 0},   {0, 1, 1},
      {0, 0, 1}, {0.5f, 0, 0}, {-0.5f, 0, 1},     {-1, -1, 0}, {0.5f, -1, 1},
  };
  Countdown& c = Countdown::New(owner, 1).SetActivate(false);
  for (const Case& k : cases) {
    c.countdown = k.left;
    c.initialCountdown = k.length;
    EXPECT_FLOAT_EQ(c.percent(), k.expected) << k.left << " of " << k.length;
  }
}

// Pausing freezes both the delay and the countdown, and Activate resumes from there instead of
// starting over. Ticks add up across the pauses: 10, then 50, then the 61st, which completes.
// Destruction is turned off so that `c` can be read afterwards.
TEST_F(CountdownTest, DeactivateKeepsTheTimeLeft) {
  Countdown& c = Counted(1).SetOverrideTimeScale(true).SetDelay(0.05f).SetDestroyOnComplete(false);
  Frames(2);
  c.Deactivate();
  const float delayLeft = c.delayStart;
  Frames(10);
  EXPECT_EQ(c.delayStart, delayLeft);  // not even the delay counts
  c.Activate();
  Frames(10);  // the first ends the delay; all ten count
  EXPECT_EQ(ticks, 10);
  c.Deactivate();
  const float left = c.countdown;
  Frames(100);
  EXPECT_EQ(c.countdown, left);
  EXPECT_EQ(ticks, 10);
  c.Activate();
  Frames(50);
  EXPECT_TRUE(c.isActivate);
  Frames(1);
  EXPECT_EQ(ticks, 61);
  EXPECT_FALSE(c.isActivate);
}

// There is no length to divide by, yet the smooth still gets a single, final 1.0 before the
// countdown completes.
TEST_F(CountdownTest, ZeroLengthCompletesOnTheFirstTick) {
  auto smooth = std::make_shared<RecordingSmooth>();
  Countdown& c = Countdown::New(owner, 0);
  c.SetSmoothCountdownAttributes(smooth, 0, false).SetCompleteFunction([this] { ++completions; });
  Frames(1);
  EXPECT_EQ(smooth->received, std::vector<float>{1.0f});
  EXPECT_EQ(completions, 1);
}

// The length of -2 is treated as 0, so the next tick counts once and completes, and the time left
// ends at 0 instead of below it.
TEST_F(CountdownTest, NegativeRestartLengthIsClampedAndCompletes) {
  Countdown& c = Counted(1).SetDestroyOnComplete(false);
  c.RestartCountdown(-2);
  Frames(1);
  EXPECT_EQ(c.countdown, 0.0f);
  EXPECT_FALSE(c.isActivate);
  EXPECT_EQ(ticks, 1);
}

// In this mode ticks follow physics steps of 0.02 s rather than frames, so six frames of 1/60 s
// hold five ticks. The callback notes inFixedStep to prove where it ran.
TEST_F(CountdownTest, FixedStepTicksInPhysicsSteps) {
  std::vector<bool> inPhysics;
  Countdown& c = Countdown::New(owner, 1).SetFixedStep(true);
  c.SetExecuteFunction([&] { inPhysics.push_back(scene.time.inFixedStep); });
  const eg::Ref<Countdown> ref = c;
  Frames(6);  // 0.1 s: five physics steps
  EXPECT_EQ(inPhysics.size(), 5u);
  Frames(120);
  // 50 steps of 0.02 leave a float residue, so the 51st completes.
  EXPECT_EQ(inPhysics.size(), 51u);
  EXPECT_EQ(std::count(inPhysics.begin(), inPhysics.end(), false), 0);
  EXPECT_FALSE(ref);
}

// Easing setters pass their value on to the smooth, so they have an effect only after
// SetSmoothCountdownAttributes. That call also replaces the length, here 1 by 2, and its last
// argument selects the fixed step.
TEST_F(CountdownTest, SetterEffects) {
  auto smooth = std::make_shared<RecordingSmooth>();
  Countdown& c = Countdown::New(owner, 1)
                     .SetEasing(Easing::EasingType::Cubic_4)  // no smooth yet: nothing
                     .SetCountdownName("cool-down")
                     .SetActivateAndDestroyOnComplete(false);
  EXPECT_FALSE(c.isActivate);
  EXPECT_FALSE(c.destroyOnComplete);
  EXPECT_EQ(c.countdownName, "cool-down");
  c.SetSmoothCountdownAttributes(smooth, 2, true)
      .SetEasing(Easing::EasingType::Cubic_4)
      .SetInOut(Easing::InOutType::In);
  EXPECT_EQ(smooth->easingType, Easing::EasingType::Cubic_4);
  EXPECT_EQ(smooth->inOutType, Easing::InOutType::In);
  EXPECT_TRUE(c.isFixedStep);
  EXPECT_EQ(c.initialCountdown, 2.0f);
}

// The forced runs call the stored functions even on an inactive countdown and take no time off it.
// A parameter executor keeps a default argument: Execute() passes the stored 5, while Execute(9)
// passes 9 for that call and leaves the 5 in place.
TEST_F(CountdownTest, ExecutorsAndForcedRuns) {
  int got = 0;
  Countdown& c = Counted(1).SetActivate(false);
  c.SetCompleteFunction<int>([&](int v) { got = v; }, 42);
  c.ForceExecuteComplete();
  EXPECT_EQ(got, 42);
  c.ForceExecuteSmooth();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(c.countdown, 1.0f);

  ExecutorParameterFunction<int> executor([&](int v) { got = v; }, 5);
  IParaExecutor<int>& withValue = executor;
  withValue.Execute(9);
  EXPECT_EQ(got, 9);
  static_cast<IExecutor&>(executor).Execute();
  EXPECT_EQ(got, 5);
}

// Destroy accepts a handle that is live, already marked, expired or empty. Once marked, the
// countdown no longer counts, even though its handle holds until the next frame has run: `ticks`
// stays at 2.
TEST_F(CountdownTest, DestroyToleratesGoneCountdowns) {
  Countdown& c = Counted(1);
  const eg::Ref<Countdown> ref = c;
  Frames(2);
  Countdowns::Destroy(ref);
  Countdowns::Destroy(ref);  // already being removed
  EXPECT_TRUE(ref);          // removed at the end of the next step
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ticks, 2);
  Countdowns::Destroy(ref);
  Countdowns::Destroy(eg::Ref<Countdown>());
  Frames(1);
  EXPECT_EQ(ticks, 2);
}

// The score tally's count-up: while paused, 61 frames from 0 to the target, later numbers
// after a delay.
TEST_F(CountdownTest, IntRUpCountsToExactlyTheTarget) {
  struct Tally : eg::Behaviour {};
  Tally& tally = owner.AddComponent<Tally>();
  scene.time.timeScale = 0;
  std::vector<int> first, second;
  const eg::Ref<Countdown> a = Countdowns::IntRUp(
                                   tally, [&](int v) { first.push_back(v); }, 0, 1234, 1)
                                   .SetOverrideTimeScale(true);
  // The delay ends on tick 30, which already counts, so this one reports on ticks 30 to 90: 61
  // values, the last of them after 29 + 32 + 29 frames.
  const eg::Ref<Countdown> b = Countdowns::IntRUp(
                                   tally, [&](int v) { second.push_back(v); }, 0, 7, 1)
                                   .SetOverrideTimeScale(true)
                                   .SetDelay(0.5f);
  Frames(29);
  EXPECT_TRUE(second.empty());
  Frames(32);
  ASSERT_EQ(first.size(), 61u);
  EXPECT_EQ(first.back(), 1234);
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
  // Tick k: ceil(1234 * (1 - (1 - p)^2)) with p = k / 60 up to float error.
  EXPECT_EQ(first[0], 41);    // 1234 * 0.0330556 = 40.79...
  EXPECT_EQ(first[29], 926);  // p = 0.5: 925.5
  EXPECT_FALSE(a);
  Frames(29);
  ASSERT_EQ(second.size(), 61u);
  EXPECT_EQ(second.back(), 7);
  EXPECT_FALSE(b);
}

}  // namespace
