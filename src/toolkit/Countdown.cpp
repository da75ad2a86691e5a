/*
 * Update or FixedUpdate, whichever isFixedStep selects, drives one tick: the start delay is used
 * up first, then the time left. Each counting tick runs the executor and the smooth, and reaching
 * zero runs the completion, then any removal or restart. Progress is not stored but worked out
 * from the time left and the full length, so the setters that give a length write both.
 */
#include "toolkit/Countdown.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

Countdown& Countdown::New(eg::GameObject& owner, float seconds) {
  return owner.AddComponent<Countdown>().SetCountdownAttributes(seconds);
}

// Zero left is tested before a full countdown, so one of length 0 counts as finished, not fresh.
// With 2.5 s left of 10 the ratio is 0.25 and the progress 0.75. More time left than the length
// gives 0.
float Countdown::percent() const {
  const float left = countdown;
  const float length = initialCountdown;
  if (left == 0) return 1;
  if (left == length) return 0;
  if (length == 0) return left > 0 ? 0.0f : 1.0f;
  const float r = left / length;
  if (r > 1) return 0;
  if (r < 0) return 1;
  return 1 - r;
}

Countdown& Countdown::SetCountdownAttributes(float initialCountdown) {
  countdown = this->initialCountdown = initialCountdown;
  isActivate = true;
  destroyOnComplete = true;
  return *this;
}

Countdown& Countdown::SetSmoothCountdownAttributes(std::shared_ptr<Smooth> smooth, float countdown,
                                                   bool fixedStep) {
  this->smooth = std::move(smooth);
  this->countdown = initialCountdown = countdown;
  isFixedStep = fixedStep;
  isActivate = true;
  destroyOnComplete = true;
  return *this;
}

Countdown& Countdown::SetCountdownName(std::string name) {
  countdownName = std::move(name);
  return *this;
}

Countdown& Countdown::SetActivate(bool value) {
  isActivate = value;
  return *this;
}

Countdown& Countdown::SetDelay(float seconds) {
  delayStart = initialDelayStart = seconds;
  delayingStart = true;
  return *this;
}

Countdown& Countdown::SetDestroyOnComplete(bool value) {
  destroyOnComplete = value;
  return *this;
}

Countdown& Countdown::SetActivateAndDestroyOnComplete(bool value) {
  destroyOnComplete = isActivate = value;
  return *this;
}

// Completion schedules the removal before it restarts, so a countdown that kept destroyOnComplete
// would restart and still be removed.
Countdown& Countdown::SetAutoRestart(bool value) {
  autoRestart = value;
  if (value) destroyOnComplete = false;
  return *this;
}

Countdown& Countdown::SetOverrideTimeScale(bool value) {
  overrideTimeScale = value;
  return *this;
}

Countdown& Countdown::SetFixedStep(bool value) {
  isFixedStep = value;
  return *this;
}

Countdown& Countdown::SetEasing(Easing::EasingType type) {
  if (smooth) smooth->easingType = type;
  return *this;
}

Countdown& Countdown::SetInOut(Easing::InOutType type) {
  if (smooth) smooth->inOutType = type;
  return *this;
}

Countdown& Countdown::SetExecuteFunction(F::Void function) {
  executeExecutor = std::make_unique<ExecutorFunction>(std::move(function));
  return *this;
}

Countdown& Countdown::SetCompleteFunction(F::Void function) {
  completeExecutor = std::make_unique<ExecutorFunction>(std::move(function));
  return *this;
}

Countdown& Countdown::Activate() {
  isActivate = true;
  return *this;
}

Countdown& Countdown::Deactivate() {
  isActivate = false;
  return *this;
}

// The delay flag is set even when the delay is 0: the next tick clears it and goes straight on to
// count, so no tick is lost.
Countdown& Countdown::RestartCountdown() {
  delayingStart = true;
  countdown = initialCountdown;
  delayStart = initialDelayStart;
  isActivate = true;
  if (smooth) smooth->ResetSmooth();
  return *this;
}

// The new length has to be stored first, because the restart copies the time left from
// initialCountdown.
Countdown& Countdown::RestartCountdown(float time) {
  countdown = initialCountdown = time;
  return RestartCountdown();
}

// The time is zeroed first so that the smooth gets progress 1. The countdown is made idle before
// the completion executor runs, so an executor that restarts it is not undone afterwards.
void Countdown::Complete() {
  countdown = 0;
  Execute();
  isActivate = false;
  if (destroyOnComplete) ScheduleRemoval();
  if (completeExecutor) completeExecutor->Execute();
  if (autoRestart) RestartCountdown();
}

void Countdown::ForceExecuteComplete() {
  if (completeExecutor) completeExecutor->Execute();
}

void Countdown::ForceExecuteSmooth() {
  Execute();
}

// Sets up exactly what IsReadyAndRestart tests: idle and zero left. A countdown merely deactivated
// with 3 s left does not pass that test.
void Countdown::ReadyAtStart() {
  countdown = 0;
  isActivate = false;
  destroyOnComplete = false;
  delayingStart = false;
}

bool Countdown::IsReadyAndRestart() {
  if (isActivate || countdown != 0) return false;
  RestartCountdown();
  return true;
}

float Countdown::deltaTime() const {
  return overrideTimeScale ? kFixedFrameStep : scene().time.deltaTime;
}

// Time beyond the end of the delay is not carried over: with 0.01 s of delay left and a 0.02 s
// step, the delay ends and the same tick takes a full 0.02 s off the countdown.
void Countdown::DoDelayingStart() {
  if (delayStart > 0) delayStart -= deltaTime();
  if (delayStart <= 0) {
    delayStart = 0;
    delayingStart = false;
  }
}

void Countdown::DoInternalCountdown() {
  if (countdown > 0) countdown -= deltaTime();
  // Clamping makes the exact comparison with 0 below reliable, as a step rarely lands on zero.
  // That comparison comes after Execute, so an executor that adds time puts off the completion.
  if (countdown < 0) countdown = 0;
  Execute();
  if (countdown != 0) return;

  isActivate = false;
  if (smooth) smooth->FinishSmooth();
  if (completeExecutor) completeExecutor->Execute();
  // Removal waits for the end of the step, so a restart below still takes effect this tick.
  if (destroyOnComplete) ScheduleRemoval();
  if (autoRestart) RestartCountdown();
}

void Countdown::Update() {
  if (!isFixedStep && isActivate) DoCountdown();
}

void Countdown::FixedUpdate() {
  if (isFixedStep && isActivate) DoCountdown();
}

// The executor goes first, so a change it makes to the time left already shows in the progress the
// smooth gets.
void Countdown::Execute() {
  if (executeExecutor) executeExecutor->Execute();
  if (smooth) smooth->Execute(percent());
}

// While the delay lasts, neither the executor nor the smooth runs.
void Countdown::DoCountdown() {
  if (delayingStart) {
    DoDelayingStart();
    if (delayingStart) return;
  }
  DoInternalCountdown();
}

void Countdown::ScheduleRemoval() {
  scene().Destroy(this);
}
