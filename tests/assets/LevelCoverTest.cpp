#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    for (const std::string& fault : LevelMapCheck::OpenLineFaults(map.value()))
      ADD_FAILURE() << fault;
  }
}

// Steel at both sides of the eagle and over the ring: a shell reaches the ring past the
// steel at its upper corners, never the eagle.
void Seal(LevelMap& map) {
  for (int row = 0; row <= 1; ++row) {
    map.Set(9, row, CellKind::Steel);
    map.Set(14, row, CellKind::Steel);
  }
  for (int column = 10; column <= 13; ++column) map.Set(column, 3, CellKind::Steel);
}

TEST(LevelCoverTest, AShippedMapWithASteelSealFailsTheOpenLineCheck) {
  eg::Result<LevelMap> loaded = LevelMap::Load(EG_ASSET_DIR, 1);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  LevelMap sealed = loaded.value();
  Seal(sealed);
  // The ring is still reached from every spawn point; only player 2's place, walled in by this
  // map's water and the seal's steel beside it, is cut off.
  for (const std::string& fault : LevelMapCheck::PathFaults(sealed))
    EXPECT_EQ(fault.find("player 2 placement"), 0u) << fault;
  const auto faults = LevelMapCheck::OpenLineFaults(sealed);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].find("eagle sealed"), 0u) << faults[0];
}

TEST(LevelCoverTest, OneOpenLineOrOneSteelCellDecides) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> opened;  // seal cells made empty again
    std::vector<std::pair<int, int>> steel;   // more steel
    CellKind fill;                            // what the opened cells hold
    bool open;
  };
  const Case cases[] = {
      {"the seal", {}, {}, CellKind::Empty, false},
      {"one steel cell over the ring gone", {{11, 3}}, {}, CellKind::Empty, false},
      {"two over the eagle gone", {{11, 3}, {12, 3}}, {}, CellKind::Empty, true},
      {"the line's cells brick", {{10, 3}, {11, 3}}, {}, CellKind::Brick, true},
      {"water on the line", {{12, 3}, {13, 3}}, {}, CellKind::Water, true},
      {"forest on the line", {{12, 3}, {13, 3}}, {}, CellKind::Forest, true},
      {"one side cell open: the shell still meets the other", {{9, 0}}, {}, CellKind::Empty, false},
      {"a side open", {{9, 0}, {9, 1}}, {}, CellKind::Empty, true},
      {"a side open, steel further out",
       {{14, 0}, {14, 1}},
       {{17, 0}, {17, 1}, {17, 2}},
       CellKind::Empty,
       true},
      {"a side open, walled off further out",
       {{14, 0}, {14, 1}},
       {{15, 0}, {15, 1}, {15, 2}, {16, 2}, {17, 2}},
       CellKind::Empty,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelMap map;
    Seal(map);
    for (const auto& [column, row] : c.opened) map.Set(column, row, c.fill);
    for (const auto& [column, row] : c.steel) map.Set(column, row, CellKind::Steel);
    EXPECT_EQ(LevelMapCheck::OpenLineFaults(map).empty(), c.open);
  }
  EXPECT_TRUE(LevelMapCheck::OpenLineFaults(LevelMap{}).empty());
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
