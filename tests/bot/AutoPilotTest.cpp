#include <gtest/gtest.h>

#include "bot/AutoPilot.h"
#include "combat/CombatRig.h"

namespace {

// The bot on the player's tank at its start (-1.6, -4.4), the eagle in its place without its
// ring, enemies that hold still where a test puts them, the field's walls and no map: nothing
// but the bot keeps a shot off the eagle.
struct BotRig : CombatRig {
  BotRig() {
    gc->cantMove = true;
    Box({0, 0}, 4.8f, "");
    scene.Instantiate("Base", {0, -4.4f}, {});
    BringInPlayer();
    scene.CreateObject("AutoPilot").AddComponent<AutoPilot>();
  }
  // Runs until one of the two is gone or `seconds` pass; the one gone, or null.
  const eg::Ref<eg::GameObject>* FirstGone(const eg::Ref<eg::GameObject>& a,
                                           const eg::Ref<eg::GameObject>& b, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      Frames(1);
      if (!a) return &a;
      if (!b) return &b;
    }
    return nullptr;
  }
};

TEST(AutoPilot, GoesFirstForATankLinedUpOnTheEagleThoughAnotherIsNearer) {
  BotRig rig;
  // Nearer, not on a line to the eagle; farther, right over it with nothing in between.
  eg::Ref<eg::GameObject> aside(&rig.SpawnEnemy(1, {-3.2f, -3.2f}).gameObject());
  eg::Ref<eg::GameObject> over(&rig.SpawnEnemy(1, {0, -2.4f}).gameObject());
  const eg::Ref<eg::GameObject>* gone = rig.FirstGone(aside, over, 10);
  ASSERT_NE(gone, nullptr) << "the bot shot neither";
  EXPECT_EQ(gone, &over);
  EXPECT_EQ(rig.gc->stateGame, GameController::state::PLAY) << "the eagle was hit";
}

TEST(AutoPilot, DealsWithATankAcrossTheEagleWithoutShootingTheEagle) {
  BotRig rig;
  // On the bot's own row, the eagle between them: the bot must find another line.
  eg::Ref<eg::GameObject> across(&rig.SpawnEnemy(1, {2.8f, -4.4f}).gameObject());
  eg::Ref<eg::GameObject> far(&rig.SpawnEnemy(1, {-4.4f, 4.4f}).gameObject());
  const eg::Ref<eg::GameObject>* gone = rig.FirstGone(across, far, 20);
  EXPECT_EQ(rig.gc->stateGame, GameController::state::PLAY) << "the eagle was hit";
  ASSERT_NE(gone, nullptr) << "the bot shot neither";
  EXPECT_EQ(gone, &across);
}

}  // namespace
