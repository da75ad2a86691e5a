#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "engine/PhysicsWorld.h"
#include "engine/TileLayer.h"
#include "support/GameRig.h"

namespace {

// Level 1's ford: water at columns 18-19 of rows 2-3, between player 2's place and the field.
constexpr std::pair<int, int> kFord[] = {{18, 2}, {19, 2}, {18, 3}, {19, 3}};

eg::TileLayer& Water(GameRig& rig) {
  eg::GameObject* level = rig.lc->placedLevel();
  EXPECT_NE(level, nullptr);
  for (eg::TileLayer* layer : level->GetComponentsInChildren<eg::TileLayer>())
    if (layer->gameObject().name == "Water") return *layer;
  throw std::logic_error("no water layer");
}

int FordCellsWet(GameRig& rig) {
  int wet = 0;
  for (const auto& [col, row] : kFord) wet += Water(rig).HasTile(col, row);
  return wet;
}

// Whether a line up the ford's middle, from player 2's row to the field, meets water.
bool WaterStopsTheWayUp(GameRig& rig) {
  eg::PhysicsWorld& world = eg::PhysicsWorld::Of(rig.scene);
  return world.Linecast({2.8f, -4.4f}, {2.8f, -2.6f}, world.layers().GetMask({"Water"})).collider;
}

int WayOpenings(const GameRig& rig) {
  int opened = 0;
  for (const auto& r : rig.trace) {
    if (r["kind"] != "way.open") continue;
    EXPECT_EQ(r.value("player", 1), 2);
    EXPECT_EQ(r.value("cells", 0), 4);
    ++opened;
  }
  return opened;
}

}  // namespace

TEST(SecondPlayerWay, StaysWaterForOnePlayerAndOpensTheMomentPlayer2Joins) {
  GameRig rig;
  rig.PlayLevel(1);
  EXPECT_EQ(FordCellsWet(rig), 4);
  EXPECT_TRUE(WaterStopsTheWayUp(rig));
  const int waterTiles = Water(rig).tileCount();

  rig.gc->players.Join(true);
  EXPECT_EQ(FordCellsWet(rig), 0);
  EXPECT_FALSE(WaterStopsTheWayUp(rig)) << "the cleared tiles left their colliders";
  EXPECT_EQ(Water(rig).tileCount(), waterTiles - 4) << "only the ford opens";
  EXPECT_EQ(WayOpenings(rig), 1);

  // Player 2's tank arrives, drives right to the ford and up through it onto the field.
  rig.RunFor(1.5);
  eg::GameObject* two = rig.gc->players.two.tank().Get();
  ASSERT_NE(two, nullptr);
  const auto hold = [&rig](eg::Key key, double seconds) {
    rig.scene.input.SetKey(key, true);
    rig.RunFor(seconds);
    rig.scene.input.SetKey(key, false);
    rig.RunFor(0.1);
  };
  hold(eg::Key::SecondRight, 0.45);
  hold(eg::Key::SecondUp, 1.5);  // turning snaps it onto the ford's line
  EXPECT_NEAR(two->transform().position().x, 2.8f, 0.01f);
  EXPECT_GT(two->transform().position().y, -2.0f);
}

TEST(SecondPlayerWay, ALevelBuiltWithTwoInOpensAtOnceEveryTimeAndAMapWithoutOneHasNone) {
  GameRig rig;
  rig.gc->players.Join(false);
  EXPECT_EQ(WayOpenings(rig), 0) << "no level yet";
  rig.PlayLevel(1);
  EXPECT_EQ(FordCellsWet(rig), 0);
  EXPECT_FALSE(WaterStopsTheWayUp(rig));
  EXPECT_EQ(WayOpenings(rig), 1);

  const auto rebuild = [&rig](int level) {
    rig.lc->DestroyOldLevel();
    rig.lc->level = level;
    rig.lc->InitNewLevel();
    rig.Frames(1);
  };
  // A rebuild (a restart, or level 51 on the same map) opens it again.
  rebuild(51);
  EXPECT_EQ(FordCellsWet(rig), 0);
  EXPECT_EQ(WayOpenings(rig), 2);
  rebuild(7);
  EXPECT_EQ(WayOpenings(rig), 2);
}
