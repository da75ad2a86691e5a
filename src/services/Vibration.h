#pragma once
// The device's vibration motor, for the whole game. Each pulse is written to the trace and
// goes to the scene's Vibrator system when the app installed one (gamepad rumble on the
// desktop); headless runs only trace.

#include <span>

class Vibration {
 public:
  Vibration() = delete;

  /// Length of the pulse of Vibrate() without a duration, in milliseconds.
  static constexpr long kDefaultMilliseconds = 400;

  /// A pulse of kDefaultMilliseconds.
  static void Vibrate();
  /// A pulse of `milliseconds`, traced as "vibrate" with "ms"; 0 gives none (not traced), a
  /// negative duration is logged and ignored. Outside a running scene it only logs. Not
  /// gated by the vibration setting: callers check it.
  static void Vibrate(long milliseconds);
  /// A pattern of alternating off and on durations in milliseconds, starting with an off
  /// time; `repeat` is the index to loop from, or -1 for once. A rumble motor has no
  /// patterns, so this gives one pulse of the summed on-times, played once whatever `repeat`
  /// says. A negative duration or a `repeat` outside -1 .. size-1 is logged and ignored.
  static void Vibrate(std::span<const long> pattern, int repeat);
  /// True: a device without a motor simply does not vibrate.
  static bool HasVibrator();
  /// Ends a running pulse; nothing outside a running scene or without a Vibrator.
  static void Cancel();
  /// Whether this is the phone build (compiled for Android); false on the desktop.
  static bool isAndroid();
};
