/*
 * Checks LevelMapCheck::CoverFaults on each shipped map and then on maps with a single filled
 * cell. A fault stands for one of the columns 10 to 13 with neither brick nor steel between the
 * ring and the top edge.
 */
#include <gtest/gtest.h>

#include "assets/LevelMap.h"
#include "assets/LevelMapCheck.h"

namespace content {
namespace {

TEST(LevelCoverTest, NoShippedMapLeavesTheEagleOpenFromTheTop) {
  for (int number = 1; number <= LevelMap::kMapCount; ++number) {
    SCOPED_TRACE("map " + std::to_string(number));
    const eg::Result<LevelMap> map = LevelMap::Load(EG_ASSET_DIR, number);
    ASSERT_TRUE(map.ok()) << map.error();
    for (const std::string& fault : LevelMapCheck::CoverFaults(map.value())) ADD_FAILURE() << fault;
  }
}

TEST(LevelCoverTest, OnlyBrickOrSteelAboveTheRingCoversAColumn) {
  struct Case {
    const char* what;
    int column, row;
    CellKind kind;
    // An empty map gives 4; one covering cell takes away its own column's fault and leaves 3.
    // Column 9 lies just outside, so brick there changes nothing.
    std::size_t faults;  // of the four columns over the base and ring
  };
  const Case cases[] = {
      {"nothing", 0, 0, CellKind::Empty, 4},
      {"brick just above the ring", 11, 3, CellKind::Brick, 3},
      {"steel at the top edge", 13, 23, CellKind::Steel, 3},
      {"water", 12, 10, CellKind::Water, 4},
      {"forest", 10, 10, CellKind::Forest, 4},
      {"brick beside the columns", 9, 3, CellKind::Brick, 4},
  };
  for (const Case& c : cases) {
    LevelMap map;
    map.Set(c.column, c.row, c.kind);
    const auto faults = LevelMapCheck::CoverFaults(map);
    EXPECT_EQ(faults.size(), c.faults) << c.what;
  }
  const auto open = LevelMapCheck::CoverFaults(LevelMap{});
  // Guards the access to the first fault below.
  ASSERT_FALSE(open.empty());
  EXPECT_EQ(open[0], "base cover: column 10 is open from the top edge down to the ring");
}

}  // namespace
}  // namespace content
