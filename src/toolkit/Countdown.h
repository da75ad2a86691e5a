#pragma once
// A timer component: counts a number of seconds down to zero, once per frame or once per
// physics step, after an optional start delay. On each tick it can run an executor and drive
// a smooth with its progress; at zero it can run a completion executor, remove itself or
// start over. With overrideTimeScale it steps exactly 1/60 s per tick, so a per-frame
// countdown keeps running while the game is paused (a physics-step one gets no steps then).
// All times are seconds: scaled unless overrideTimeScale.
//
// Configure it through the chained setters; each returns the countdown itself.

#include <memory>
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "toolkit/Easing.h"
#include "toolkit/ExecutorFunction.h"
#include "toolkit/ExecutorParameterFunction.h"
#include "toolkit/F.h"
#include "toolkit/IExecutor.h"
#include "toolkit/Smooth.h"

class Countdown : public eg::Behaviour {
 public:
  /// The step of overrideTimeScale: 1/60 s in single precision.
  static constexpr float kFixedFrameStep = 0.016666668f;

  /// Free label; nothing reads it.
  std::string countdownName;
  /// Driven with the progress on every tick; shared with whoever made it.
  std::shared_ptr<Smooth> smooth;
  /// Run on every counting tick; owned.
  std::unique_ptr<IExecutor> executeExecutor;
  /// Run when the countdown reaches zero; owned.
  std::unique_ptr<IExecutor> completeExecutor;
  /// Tick in the physics step instead of the frame.
  bool isFixedStep = false;
  /// Seconds left; never negative after a tick.
  float countdown = 0;
  /// The full length in seconds; restored on restart.
  float initialCountdown = 0;
  /// Seconds of start delay left.
  float delayStart = 0;
  /// The full start delay in seconds; restored on restart.
  float initialDelayStart = 0;
  /// Step exactly 1/60 s per tick whatever the engine's time scale.
  bool overrideTimeScale = false;
  /// Ticks only while this is true.
  bool isActivate = false;
  /// Remove the component from its object on completion.
  bool destroyOnComplete = false;
  /// Start over at once after completion.
  bool autoRestart = false;
  /// The start delay is being counted.
  bool delayingStart = false;

  /// Adds a running countdown of `seconds` to `owner`, removed on completion. The owner's
  /// object owns the component; keep an eg::Ref, not the reference, past this frame.
  static Countdown& New(eg::GameObject& owner, float seconds);

  /// Progress from 0 (fresh) to 1 (run out), from the time left and the length.
  [[nodiscard]] float percent() const;

  /// The length in seconds, running and removed on completion.
  Countdown& SetCountdownAttributes(float initialCountdown);
  /// Sets the smooth, the length and the hook; running and removed on completion.
  Countdown& SetSmoothCountdownAttributes(std::shared_ptr<Smooth> smooth, float countdown,
                                          bool fixedStep);
  Countdown& SetCountdownName(std::string name);
  Countdown& SetActivate(bool value);
  /// A start delay of `seconds`, counted before the countdown itself.
  Countdown& SetDelay(float seconds);
  Countdown& SetDestroyOnComplete(bool value);
  Countdown& SetActivateAndDestroyOnComplete(bool value);
  /// True also clears destroyOnComplete; false leaves it alone.
  Countdown& SetAutoRestart(bool value);
  Countdown& SetOverrideTimeScale(bool value);
  Countdown& SetFixedStep(bool value);
  /// The curve of the smooth; nothing without a smooth.
  Countdown& SetEasing(Easing::EasingType type);
  /// The form of the smooth's curve; nothing without a smooth.
  Countdown& SetInOut(Easing::InOutType type);
  /// The callbacks are owned by the countdown and dropped with it; what they capture must
  /// outlive it or be checked (an eg::Ref).
  Countdown& SetExecuteFunction(F::Void function);
  Countdown& SetCompleteFunction(F::Void function);
  /// `function(parameter)` on completion; the parameter is copied in now.
  template <class T>
  Countdown& SetCompleteFunction(F::VoidT<T> function, T parameter) {
    completeExecutor =
        std::make_unique<ExecutorParameterFunction<T>>(std::move(function), std::move(parameter));
    return *this;
  }
  /// Ticks again; the time left is kept.
  Countdown& Activate();
  /// Stops ticking; the time left is kept.
  Countdown& Deactivate();

  /// Back to the full length and delay, running; resets the smooth.
  virtual Countdown& RestartCountdown();
  /// The same with a new length of `time` seconds.
  Countdown& RestartCountdown(float time);
  /// Finishes at once: one last tick at progress 1, then the completion (without FinishSmooth).
  void Complete();
  /// Runs the completion executor only.
  void ForceExecuteComplete();
  /// Runs one tick's work at the current progress without counting.
  void ForceExecuteSmooth();
  /// Idle with nothing left: the first IsReadyAndRestart succeeds.
  void ReadyAtStart();
  /// When idle and run out, restarts and returns true; otherwise changes nothing.
  bool IsReadyAndRestart();

 protected:
  /// Seconds of this tick: the fixed 1/60 s with overrideTimeScale, else the engine's scaled
  /// delta of the hook.
  [[nodiscard]] float deltaTime() const;
  void DoDelayingStart();
  virtual void DoInternalCountdown();

  void Update() override;
  void FixedUpdate() override;

 private:
  /// The work of one tick: the execute executor, then the smooth with the progress.
  void Execute();
  void DoCountdown();
  void ScheduleRemoval();
};
