#pragma once
// The clocks of one scene, as the hooks see them. Headless runs advance them by exactly 1/60 s
// a frame, so a run repeats to the bit.

namespace eg {

struct Time {
  /// Scaled seconds of the current hook: the frame's scaled delta in frame hooks, the fixed
  /// step inside physics steps.
  float deltaTime = 0;
  /// Real seconds of the current frame, whatever the time scale.
  float unscaledDeltaTime = 0;
  /// The physics step.
  static constexpr float fixedDeltaTime = 0.02f;
  /// 0 pauses scaled time, physics steps, waits and delayed calls.
  float timeScale = 1;
  /// Scaled seconds since the scene started; inside physics steps the physics clock.
  double time = 0;
  /// Real seconds since launch as the game counts it: the sum of the frames' unscaled deltas,
  /// which a window caps, so a stall (a suspend, a stopped process) counts only in part.
  double unscaledTime = 0;
  /// Real seconds since launch, stalls included: in a window the monotonic clock's, headless
  /// the same as unscaledTime.
  double realtimeSinceStartup = 0;
  /// Frames completed.
  int frameCount = 0;
  /// What the game asked for; the windowed loop paces to it (-1: the platform default).
  int targetFrameRate = -1;
  /// True while physics-step hooks run.
  bool inFixedStep = false;
};

}  // namespace eg
