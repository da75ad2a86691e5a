/*
 * Every pulse ends up in the overload that takes milliseconds, which checks the duration, records
 * the trace and then looks for a motor. A pattern is checked and reduced to one duration before it
 * gets there.
 */
#include "services/Vibration.h"

#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Vibrator.h"

void Vibration::Vibrate() {
  Vibrate(kDefaultMilliseconds);
}

void Vibration::Vibrate(long milliseconds) {
  if (milliseconds < 0) {
    eg::Warn("Vibration: negative duration " + std::to_string(milliseconds) + " ms ignored");
    return;
  }
  if (milliseconds == 0) return;  // no pulse at all
  eg::Scene* scene = eg::Scene::CurrentOrNull();
  if (!scene) {
    eg::Warn("Vibration: no scene to vibrate in");
    return;
  }
  scene->trace.Record("vibrate", {{"ms", milliseconds}});
  if (eg::Vibrator* vibrator = scene->GetSystem<eg::Vibrator>()) vibrator->Vibrate(milliseconds);
}

void Vibration::Vibrate(std::span<const long> pattern, int repeat) {
  // The size is cast to a signed type because comparing -1 with an unsigned size would turn it
  // into a huge number and reject it. An empty pattern passes only with -1 and then gives no
  // pulse.
  if (repeat < -1 || repeat >= static_cast<long>(pattern.size())) {
    eg::Warn("Vibration: repeat index " + std::to_string(repeat) + " outside a pattern of " +
             std::to_string(pattern.size()) + " ignored");
    return;
  }
  long on = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] < 0) {
      eg::Warn("Vibration: negative duration " + std::to_string(pattern[i]) +
               " ms in a pattern ignored");
      return;
    }
    // Odd positions are the on-times: {0, 100, 50, 200} gives one pulse of 300 ms.
    if (i % 2 == 1) on += pattern[i];
  }
  Vibrate(on);
}

bool Vibration::HasVibrator() {
  return true;
}

void Vibration::Cancel() {
  eg::Scene* scene = eg::Scene::CurrentOrNull();
  if (!scene) return;
  if (eg::Vibrator* vibrator = scene->GetSystem<eg::Vibrator>()) vibrator->Cancel();
}

bool Vibration::isAndroid() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}
