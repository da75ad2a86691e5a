#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/TankReach.h"

namespace content {
namespace {

using Position = TankReach::Position;

// A wall across row 10 of steel, with a gap of `gap` cells at columns 4 onward and brick at
// columns 12-13: the far side is reached through the gap or, breaking brick, through the brick.
LevelMap Wall(int gap) {
  LevelMap map;
  for (int c = 0; c < LevelMap::kColumns; ++c) map.Set(c, 10, CellKind::Steel);
  for (int c = 4; c < 4 + gap; ++c) map.Set(c, 10, CellKind::Empty);
  map.Set(12, 10, CellKind::Brick);
  map.Set(13, 10, CellKind::Brick);
  return map;
}

TEST(TankReach, AWayIsAShortestRunOfStepsBetweenPlacesATankFits) {
  struct Case {
    int gap;
    TankReach::Brick brick;
    std::size_t length;  // 0: no way
  };
  const Position from{12, 4};
  const auto above = [](Position p) { return p.row >= 12; };
  for (const Case& c : {Case{2, TankReach::Brick::Blocks, 17},  // 8 across, 8 up
                        Case{1, TankReach::Brick::Blocks, 0},   // a gap one cell wide: no fit
                        Case{1, TankReach::Brick::Passes, 9},   // straight up through the brick
                        Case{0, TankReach::Brick::Blocks, 0}}) {
    const LevelMap map = Wall(c.gap);
    const std::vector<Position> way = TankReach::WayTo(map, from, above, c.brick);
    SCOPED_TRACE("gap " + std::to_string(c.gap));
    ASSERT_EQ(way.size(), c.length);
    if (way.empty()) continue;
    EXPECT_EQ(way.front(), from);
    EXPECT_TRUE(above(way.back()));
    for (std::size_t i = 1; i < way.size(); ++i) {
      EXPECT_EQ(std::abs(way[i].column - way[i - 1].column) + std::abs(way[i].row - way[i - 1].row),
                1);
      EXPECT_TRUE(TankReach::CanStand(map, way[i], c.brick));
    }
  }
  EXPECT_EQ(TankReach::WayTo(Wall(0), from, [](Position) { return true; }).size(), 1u)
      << "standing at the goal already";
}

}  // namespace
}  // namespace content
