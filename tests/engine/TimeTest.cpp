/*
 * Steps a scene through time and checks when named delayed calls and routines run. The Timed
 * component writes an entry with the scaled time into one list at each event, and the tests
 * compare that list, so both order and moment count. Time moves only when a test calls RunFor,
 * which makes the stamps repeatable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"

using eg::Scene;
using testing::ElementsAre;

namespace {

// Records when its named methods and its routine steps run, in scaled seconds.
class Timed : public eg::Behaviour {
 public:
  std::vector<std::string> calls;

  Timed() {
    // Invoke, CancelInvoke and IsInvoking go by these strings, so a method has to be registered
    // here before a test can schedule it.
    RegisterMethod("Spawn", [this] { calls.push_back("Spawn@" + Now()); });
    RegisterMethod("Once", [this] { calls.push_back("Once@" + Now()); });
    RegisterMethod("StopSpawning", [this] { CancelInvoke("Spawn"); });
  }

  // Passes through the three kinds of wait in turn. The last entry records whether the routine was
  // resumed inside a physics step, instead of a time.
  eg::Routine Waiter(float seconds) {
    calls.push_back("begin@" + Now());
    co_await eg::Wait(seconds);
    calls.push_back("waited@" + Now());
    co_await eg::NextFrame();
    calls.push_back("frame@" + Now());
    co_await eg::NextPhysicsStep();
    calls.push_back(scene().time.inFixedStep ? "step" : "not-in-step");
  }

  eg::Routine Forever() {
    for (;;) {
      // Counts before waiting, so the run up to the first wait is already one tick.
      ++ticks;
      co_await eg::NextFrame();
    }
  }
  int ticks = 0;

  eg::Routine Outer() {
    calls.push_back("outer");
    co_await Inner();
    calls.push_back("outer-after@" + Now());
  }
  eg::Routine Inner() {
    co_await eg::Wait(0.5f);
    calls.push_back("inner@" + Now());
  }

  // Three decimals hide the rounding error of summed frame times: one 60th of a second after 1
  // reads as 1.017.
  std::string Now() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.3f", scene().time.time);
    return buf;
  }
};

struct TimeFixture : testing::Test {
  Scene scene;
  // Points into the scene and dangles once the object is destroyed.
  Timed* timed = nullptr;
  void SetUp() override {
    scene.Build([&](Scene& s) { timed = &s.CreateObject("Timer").AddComponent<Timed>(); });
  }
};

}  // namespace

TEST_F(TimeFixture, RepeatingCallCancelledByNameStops) {
  timed->InvokeRepeating("Spawn", 0.5f, 1.0f);
  // Falls between the third call at 2.5 and the one that would follow at 3.5.
  timed->Invoke("StopSpawning", 2.7f);
  scene.RunFor(5);
  EXPECT_THAT(timed->calls, ElementsAre("Spawn@0.500", "Spawn@1.500", "Spawn@2.500"));
  EXPECT_FALSE(timed->IsInvoking("Spawn"));
}

TEST_F(TimeFixture, DelayedCallsGoOnWhileDisabledAndEndWithTheObject) {
  timed->Invoke("Once", 0.2f);
  timed->SetEnabled(false);
  scene.RunFor(0.3);
  EXPECT_THAT(timed->calls, ElementsAre("Once@0.200"));

  timed->InvokeRepeating("Spawn", 0.1f, 0.1f);
  // Taken before the destruction, because the raw pointer may not be used afterwards to ask
  // whether the component is still there.
  eg::Ref<Timed> ref = timed;
  scene.Destroy(&timed->gameObject());
  scene.RunFor(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.scheduler.pendingCount(), 0u);  // dropped as they came due
}

TEST_F(TimeFixture, UnknownMethodIsLoggedNotScheduled) {
  eg::LogCapture log;
  timed->Invoke("NoSuchMethod", 0.1f);
  EXPECT_TRUE(log.Contains("Trying to Invoke method: Timer.NoSuchMethod couldn't be called."));
  EXPECT_FALSE(timed->IsInvoking("NoSuchMethod"));
}

TEST_F(TimeFixture, RoutineWaitsSecondsFramesAndPhysicsSteps) {
  timed->StartCoroutine(timed->Waiter(1.0f));
  EXPECT_THAT(timed->calls, ElementsAre("begin@0.000"));  // runs to its first wait at once
  scene.RunFor(2);
  EXPECT_THAT(timed->calls, ElementsAre("begin@0.000", "waited@1.000", "frame@1.017", "step"));
  EXPECT_EQ(timed->runningRoutines(), 0);
}

TEST_F(TimeFixture, RoutineAwaitsAnotherRoutine) {
  timed->StartCoroutine(timed->Outer());
  scene.RunFor(1);
  // The outer routine goes on in the same frame in which the inner one ends, hence equal stamps.
  EXPECT_THAT(timed->calls, ElementsAre("outer", "inner@0.500", "outer-after@0.500"));
}

TEST_F(TimeFixture, RoutineSurvivesDisablingAndStopsOnDeactivation) {
  timed->StartCoroutine(timed->Forever());
  timed->SetEnabled(false);
  scene.RunFor(0.5);
  // Half a second is 30 frames, and the start adds one: 31.
  EXPECT_EQ(timed->ticks, 31);  // the first step at once, then one a frame
  EXPECT_EQ(timed->runningRoutines(), 1);

  timed->gameObject().SetActive(false);
  EXPECT_EQ(timed->runningRoutines(), 0);
  timed->gameObject().SetActive(true);
  scene.RunFor(0.5);
  EXPECT_EQ(timed->ticks, 31);  // reactivation does not bring it back

  eg::LogCapture log;
  timed->gameObject().SetActive(false);
  timed->StartCoroutine(timed->Forever());
  // Calling Forever only creates the routine; its body does not run unless StartCoroutine accepts
  // it.
  EXPECT_EQ(timed->ticks, 31);
  EXPECT_TRUE(
      log.Contains("Coroutine couldn't be started because the game object 'Timer' is inactive!"));
}

TEST_F(TimeFixture, StopCoroutineEndsOnlyThatRoutine) {
  eg::RoutineId first = timed->StartCoroutine(timed->Forever());
  timed->StartCoroutine(timed->Waiter(0.1f));
  timed->StopCoroutine(first);
  scene.RunFor(0.5);
  EXPECT_EQ(timed->ticks, 1);
  // All four entries of Waiter, so stopping the first routine left the second alone.
  EXPECT_EQ(timed->calls.size(), 4u);
}

TEST_F(TimeFixture, TimeScaleZeroFreezesScaledTimeWaitsAndCalls) {
  int steps = 0;
  struct StepCounter : eg::Behaviour {
    int* n;
    explicit StepCounter(int& c) : n(&c) {}
    void FixedUpdate() override { ++*n; }
  };
  timed->gameObject().AddComponent<StepCounter>(steps);
  timed->Invoke("Once", 0.5f);
  timed->StartCoroutine(timed->Waiter(0.5f));
  scene.RunFor(0.25);
  // Physics steps up to the freeze; the count must not grow while the scale is 0.
  int stepsBefore = steps;
  scene.time.timeScale = 0;
  scene.RunFor(10);
  EXPECT_NEAR(scene.time.time, 0.25, 1e-9);
  EXPECT_NEAR(scene.time.unscaledTime, 10.25, 1e-9);
  EXPECT_EQ(scene.time.deltaTime, 0.0f);
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_THAT(timed->calls, ElementsAre("begin@0.000"));

  scene.time.timeScale = 1;
  // Scaled time resumes at 0.25 and reaches 0.55, past the call and the wait due at 0.5 and the
  // frame after them.
  scene.RunFor(0.3);
  EXPECT_THAT(timed->calls,
              ElementsAre("begin@0.000", "Once@0.500", "waited@0.500", "frame@0.517", "step"));
}

TEST_F(TimeFixture, HalfTimeScaleHalvesScaledTime) {
  scene.time.timeScale = 0.5f;
  timed->Invoke("Once", 0.5f);
  // 0.99 real seconds at half speed are 0.495 scaled, just short of 0.5; the next 0.02 carry it
  // over.
  scene.RunFor(0.99);
  EXPECT_TRUE(timed->calls.empty());
  scene.RunFor(0.02);
  EXPECT_THAT(timed->calls, ElementsAre("Once@0.500"));
}
