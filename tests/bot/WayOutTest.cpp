#include <gtest/gtest.h>

#include <string>

#include "bot/AutoPilot.h"
#include "support/GameRig.h"

namespace {

// The highest player 2's tank gets within `seconds` of the battle's start, the bot driving both.
float HighestOfPlayer2(GameRig& rig, int level, double seconds) {
  rig.gc->players.Join(false);
  rig.scene.CreateObject("AutoPilot").AddComponent<AutoPilot>();
  rig.scene.CreateObject("AutoPilot2").AddComponent<AutoPilot>().player = 2;
  rig.PlayLevel(level);
  float highest = -10;
  for (int frame = 0; frame < seconds * 60; ++frame) {
    rig.Frames(1);
    if (const eg::GameObject* two = rig.gc->players.two.tank().Get())
      highest = std::max(highest, two->transform().position().y);
  }
  return highest;
}

}  // namespace

// Levels 1 and 5 (and 1's twin) shut player 2's place off from the field with water and steel;
// the way out is the ford at columns 18-19, rows 2-3, open with two in. On level 5 brick stands
// over the ford and must be shot. The bot gets above the ford (its top edge is at y -3.2; a tank
// clear of it stands at -2.8 or higher) within seconds.
TEST(WayOut, TheBotDrivesPlayer2OutOfItsPocketWithinSeconds) {
  for (int level : {1, 51, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    for (uint32_t seed : {1u, 2u}) {
      GameRig rig(seed);
      EXPECT_GE(HighestOfPlayer2(rig, level, 5), -2.8f) << "seed " << seed;
    }
  }
}
