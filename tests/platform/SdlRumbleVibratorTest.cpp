/*
 * Checks that a 40 ms pulse requested with no gamepad attached still reaches the scene's trace
 * through its sink, while neither the pulse nor the cancel after it writes to the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlRumbleVibrator.h"
#include "services/Vibration.h"

TEST(SdlRumbleVibrator, PulsesWithoutAGamepadAreTracedAndOtherwiseQuiet) {
  eg::Scene scene;
  std::vector<long> traced;
  scene.trace.SetSink([&](const eg::Trace::Json& r) {
    if (r["kind"] == "vibrate") traced.push_back(r["ms"]);
  });
  auto& rumble = scene.AddSystem<eg::sdl::SdlRumbleVibrator>();
  if (rumble.hasGamepad()) GTEST_SKIP() << "a gamepad is attached; this case wants none";
  eg::LogCapture log;
  Vibration::Vibrate(40);
  Vibration::Cancel();
  EXPECT_EQ(traced, std::vector<long>{40});
  EXPECT_TRUE(log.lines().empty());
}
