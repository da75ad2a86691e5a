/*
 * Runs the shipped maps and small hand-built ones through the map loader and the map checks, and
 * pins both the verdicts and the wording of the errors. The shipped maps must come out without
 * faults. The file tests blank map 1, fill single cells and parse the result again, so each error
 * has one known cause. The remaining tests build a LevelMap cell by cell and compare the faults
 * with a known layout. Cells are addressed by column and row, with row 0 at the bottom, while map
 * files count rows from the top.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "assets/LevelMap.h"
#include "assets/LevelMapCheck.h"

namespace content {
namespace {

using nlohmann::json;

// Matches the text anywhere in a fault, for tests that care which start is reported but not in
// what order. Where the start of a message matters, the tests compare find() with 0 instead.
bool Mentions(const std::vector<std::string>& faults, std::string_view text) {
  for (const std::string& fault : faults) {
    if (fault.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(LevelMapsTest, EveryShippedMapLoadsAndPassesTheChecks) {
  for (int number = 1; number <= LevelMap::kMapCount; ++number) {
    SCOPED_TRACE("map " + std::to_string(number));
    const eg::Result<LevelMap> map = LevelMap::Load(EG_ASSET_DIR, number);
    // A failed load ends the whole test here, because the checks below need a value to work on.
    // The faults further down are only added as failures, so one run lists them for all maps.
    ASSERT_TRUE(map.ok()) << map.error();
    for (const std::string& fault : LevelMapCheck::ClearAreaFaults(map.value()))
      ADD_FAILURE() << fault;
    for (const std::string& fault : LevelMapCheck::PathFaults(map.value())) ADD_FAILURE() << fault;
  }
}

TEST(LevelMapsTest, WithTwoPlayersEveryMapLetsPlayer2DriveOutAndKeepsEveryOtherRule) {
  for (int number = 1; number <= LevelMap::kMapCount; ++number) {
    SCOPED_TRACE("map " + std::to_string(number));
    const eg::Result<LevelMap> map = LevelMap::Load(EG_ASSET_DIR, number);
    ASSERT_TRUE(map.ok()) << map.error();
    // The checks run on the map as two players get it, with its marked cells emptied. Opening a
    // way for player 2 could otherwise uncover the eagle or break another rule unnoticed.
    const LevelMap two = map.value().WithSecondPlayer();
    // The loop takes its pointer type from this list, so a check added here must have the same
    // signature as the others.
    for (auto* check :
         {&LevelMapCheck::ClearAreaFaults, &LevelMapCheck::PathFaults, &LevelMapCheck::CoverFaults,
          &LevelMapCheck::OpenLineFaults, &LevelMapCheck::SecondPlayerWayFaults}) {
      for (const std::string& fault : check(two)) ADD_FAILURE() << fault;
    }
  }
}

TEST(LevelMapsTest, AMapCarriesASecondPlayerWayExactlyWhereOnePlayersMapShutsPlayer2In) {
  // The water pockets right of the base, the river walled off by brick on map 35, and the
  // water of map 40 that leaves its right-hand gap out of reach.
  const std::vector<int> shutIn{1, 2, 3, 4, 5, 11, 12, 14, 35, 40};
  std::vector<int> withWay;
  for (int number = 1; number <= LevelMap::kMapCount; ++number) {
    SCOPED_TRACE("map " + std::to_string(number));
    const eg::Result<LevelMap> map = LevelMap::Load(EG_ASSET_DIR, number);
    ASSERT_TRUE(map.ok()) << map.error();
    // Holds in both directions: a map that shuts player 2 in must carry a way, and a map that
    // leaves player 2 free must not carry a needless one.
    EXPECT_EQ(LevelMapCheck::SecondPlayerWayFaults(map.value()).empty(),
              !map.value().HasSecondPlayerWay());
    if (map.value().HasSecondPlayerWay()) withWay.push_back(number);
  }
  // The numbers are collected in rising order, so the expected list has to stay sorted too.
  EXPECT_EQ(withWay, shutIn);
}

TEST(LevelMapsTest, NumbersOutsideTheMapsAreErrors) {
  // The nearest numbers on either side of the valid range 1 to 50.
  for (const int number : {0, 51}) {
    const eg::Result<LevelMap> map = LevelMap::Load(EG_ASSET_DIR, number);
    ASSERT_FALSE(map.ok());
    EXPECT_NE(
        map.error().find(std::to_string(number) + ".tmj: no such level map (maps are 1 to 50)"),
        std::string::npos)
        << map.error();
  }
}

// Edits of a shipped map file, read back through the same path the game uses.
class LevelMapFileTest : public ::testing::Test {
 protected:
  // Starts from a real map file so that the layers, their names and the tile data around them are
  // genuine, then sets every cell to 0, which means no tile. A test then sees only the cells it
  // fills itself.
  void SetUp() override {
    std::ifstream in(LevelMap::PathOf(EG_ASSET_DIR, 1));
    std::stringstream text;
    text << in.rdbuf();
    doc_ = json::parse(text.str());
    for (json& layer : doc_["layers"]) {
      for (json& gid : layer["data"]) gid = 0;
    }
  }
  // Returns a reference into doc_, so assigning to a cell edits the document that Read() parses
  // next. An unknown layer name throws, so a misspelt name fails the test rather than editing
  // nothing.
  json& Cells(std::string_view layer) {
    for (json& entry : doc_["layers"]) {
      if (entry["name"] == layer) return entry["data"];
    }
    throw std::logic_error("no layer " + std::string(layer));
  }
  // Writes the document out as text and parses that, so each call sees all edits made so far. The
  // name given here is the prefix expected in every error message.
  [[nodiscard]] eg::Result<LevelMap> Read() const {
    return LevelMap::Parse(doc_.dump(), "edited.tmj");
  }
  json doc_;
};

TEST_F(LevelMapFileTest, FileRowsCountFromTheTopAndGridRowsFromTheBottom) {
  // A cell's index is y * 24 + x with y counted from the top, and its grid row is 23 - y. Index 1
  // * 24 + 5 = 29 is therefore column 5, row 22, and 22 * 24 + 3 = 531 is column 3, row 1.
  Cells("Brick")[0] = 1;             // Tiled x 0, y 0: top-left
  Cells("Steel")[23 * 24 + 23] = 2;  // bottom-right
  Cells("Water")[1 * 24 + 5] = 3;
  Cells("Forest")[22 * 24 + 3] = 4;
  const eg::Result<LevelMap> map = Read();
  ASSERT_TRUE(map.ok()) << map.error();
  EXPECT_EQ(map.value().At(0, 23), CellKind::Brick);
  EXPECT_EQ(map.value().At(23, 0), CellKind::Steel);
  EXPECT_EQ(map.value().At(5, 22), CellKind::Water);
  EXPECT_EQ(map.value().At(3, 1), CellKind::Forest);
  EXPECT_EQ(map.value().At(0, 0), CellKind::Empty);
}

TEST_F(LevelMapFileTest, RejectsAForeignTileInALayerAndTwoLayersOnOneCell) {
  Cells("Brick")[30] = 2;  // the steel tile on the brick layer
  eg::Result<LevelMap> map = Read();
  ASSERT_FALSE(map.ok());
  EXPECT_EQ(map.error(),
            "edited.tmj: layer \"Brick\" cell 30 (x 6, y 1) holds a \"steel\" tile (gid 2); only "
            "\"brick\" tiles belong on it");

  // Puts the layer's own tile back first, so the clash with the forest on the same cell is the
  // only fault left to report.
  Cells("Brick")[30] = 1;
  Cells("Forest")[30] = 4;
  map = Read();
  ASSERT_FALSE(map.ok());
  EXPECT_EQ(map.error(),
            "edited.tmj: cell 30 (x 6, y 1) is filled on both \"Brick\" and \"Forest\"");
}

TEST_F(LevelMapFileTest, TheSecondPlayerWayMarksFilledCellsThatTwoPlayersFindEmpty) {
  // The way is an extra mark on a cell that another layer fills: the water is still there for one
  // player, and only the map made for two players has the cell empty.
  Cells("Water")[1 * 24 + 5] = 3;
  Cells("SecondPlayerWay")[1 * 24 + 5] = 5;
  eg::Result<LevelMap> map = Read();
  ASSERT_TRUE(map.ok()) << map.error();
  EXPECT_EQ(map.value().At(5, 22), CellKind::Water);
  EXPECT_TRUE(map.value().IsSecondPlayerWay(5, 22));
  EXPECT_EQ(map.value().WithSecondPlayer().At(5, 22), CellKind::Empty);

  Cells("SecondPlayerWay")[2 * 24] = 5;  // over nothing
  map = Read();
  ASSERT_FALSE(map.ok());
  EXPECT_EQ(map.error(),
            "edited.tmj: layer \"SecondPlayerWay\" cell 48 (x 0, y 2) marks a cell that no other "
            "layer fills");

  // Clears the stray mark again, so that the wrong tile on cell 29 is the only fault in the next
  // read.
  Cells("SecondPlayerWay")[2 * 24] = 0;
  Cells("SecondPlayerWay")[1 * 24 + 5] = 3;
  map = Read();
  ASSERT_FALSE(map.ok());
  EXPECT_EQ(map.error(),
            "edited.tmj: layer \"SecondPlayerWay\" cell 29 (x 5, y 1) holds a \"water\" tile (gid "
            "3); only \"way\" tiles belong on it");
}

TEST_F(LevelMapFileTest, PassesOnLoaderErrors) {
  // Removing one entry leaves 575 of the 24 * 24 = 576 cells. The loader's message must come
  // through unchanged.
  Cells("Water").erase(0);
  const eg::Result<LevelMap> map = Read();
  ASSERT_FALSE(map.ok());
  EXPECT_EQ(map.error(), "edited.tmj: layer \"Water\" has 575 cells, expected 576");
}

TEST(LevelMapCheckTest, AnOpenFieldPasses) {
  const LevelMap open;
  EXPECT_TRUE(LevelMapCheck::ClearAreaFaults(open).empty());
  EXPECT_TRUE(LevelMapCheck::PathFaults(open).empty());
}

TEST(LevelMapCheckTest, EveryReservedCellMustBeEmptyEvenOfForest) {
  struct Case {
    int column, row;
    CellKind kind;
    const char* fault;
  };
  const Case cases[] = {
      {12, 23, CellKind::Brick,
       "spawn point 2: cell column 12, row 23 (Tiled x 12, y 0) holds brick"},
      {0, 22, CellKind::Forest, "spawn point 1: cell column 0, row 22"},
      {23, 23, CellKind::Water, "spawn point 3: cell column 23, row 23"},
      {8, 1, CellKind::Steel,
       "player placement: cell column 8, row 1 (Tiled x 8, y 22) holds steel"},
      {15, 0, CellKind::Brick, "player 2 placement: cell column 15, row 0"},
      {11, 0, CellKind::Brick, "base: cell column 11, row 0"},
      {13, 2, CellKind::Forest, "base ring: cell column 13, row 2 (Tiled x 13, y 21) holds forest"},
  };
  for (const Case& c : cases) {
    // A fresh map for each case, so exactly one fault is expected and it must name the area that
    // owns the cell. The Tiled y in the text is 23 - row: row 1 gives y 22.
    LevelMap map;
    map.Set(c.column, c.row, c.kind);
    const auto faults = LevelMapCheck::ClearAreaFaults(map);
    ASSERT_EQ(faults.size(), 1u) << c.fault;
    EXPECT_EQ(faults[0].find(c.fault), 0u) << faults[0];
  }
  // Cells right beside the reserved areas may be filled: column 2 lies next to spawn point 1 and
  // column 9 next to the player's place, whose column 8 is tested above.
  LevelMap nextToSpawn;
  nextToSpawn.Set(2, 22, CellKind::Steel);
  nextToSpawn.Set(9, 0, CellKind::Steel);
  EXPECT_TRUE(LevelMapCheck::ClearAreaFaults(nextToSpawn).empty());
}

// A wall across row 12 from side to side, with a gap of `gap` cells at columns 4 onwards.
LevelMap WallAcross(CellKind wall, int gap) {
  LevelMap map;
  for (int column = 0; column < LevelMap::kColumns; ++column) {
    // With a gap of 0 the condition is true for every column and the wall is closed; with 2,
    // columns 4 and 5 stay open.
    if (column < 4 || column >= 4 + gap) map.Set(column, 12, wall);
  }
  return map;
}

TEST(LevelMapCheckTest, SteelAndWaterBlockBrickAndForestDoNot) {
  for (const CellKind passable : {CellKind::Brick, CellKind::Forest}) {
    EXPECT_TRUE(LevelMapCheck::PathFaults(WallAcross(passable, 0)).empty());
  }
  for (const CellKind blocking : {CellKind::Steel, CellKind::Water}) {
    const auto faults = LevelMapCheck::PathFaults(WallAcross(blocking, 0));
    ASSERT_EQ(faults.size(), 3u);  // the player placement is below the wall
    EXPECT_TRUE(Mentions(faults, "spawn point 1 (lower-left cell column 0, row 22"));
    EXPECT_TRUE(Mentions(faults, "spawn point 3"));
    EXPECT_FALSE(Mentions(faults, "player placement"));
  }
}

TEST(LevelMapCheckTest, ATankNeedsAGapTwoCellsWide) {
  // The one-cell gap counts for nothing: the same three spawn points are cut off as by the closed
  // wall.
  EXPECT_EQ(LevelMapCheck::PathFaults(WallAcross(CellKind::Steel, 1)).size(), 3u);
  EXPECT_TRUE(LevelMapCheck::PathFaults(WallAcross(CellKind::Steel, 2)).empty());
}

TEST(LevelMapCheckTest, ABlockedSpawnAloneIsReported) {
  // Steel boxes spawn point 3 in: a ring around columns 22-23 of rows 22-23.
  LevelMap map;
  // Two sides are enough, because the map's edges close off the corner above and to the right.
  for (int row = 21; row < 24; ++row) map.Set(21, row, CellKind::Steel);
  for (int column = 21; column < 24; ++column) map.Set(column, 21, CellKind::Steel);
  const auto faults = LevelMapCheck::PathFaults(map);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("spawn point 3"), std::string::npos) << faults[0];
}

TEST(LevelMapCheckTest, ATankReachesTheBaseByTouchingTheRing) {
  // A steel frame hugging the ring, with `opening` cells of its top side open from column 10.
  const auto framed = [](int opening) {
    LevelMap map;
    for (int row = 0; row <= 3; ++row) {
      map.Set(9, row, CellKind::Steel);
      map.Set(14, row, CellKind::Steel);
    }
    // With an opening of 2, columns 10 and 11 stay free, just wide enough for a tank to come down
    // onto the ring's top row. With 1 the tank does not fit, and the result is the same as with
    // none.
    for (int column = 10 + opening; column <= 13; ++column) map.Set(column, 3, CellKind::Steel);
    return map;
  };
  // Shut in: none of the five starts (two player places, three spawn points) gets there.
  EXPECT_EQ(LevelMapCheck::PathFaults(framed(0)).size(), 5u);
  EXPECT_EQ(LevelMapCheck::PathFaults(framed(1)).size(), 5u);
  EXPECT_TRUE(LevelMapCheck::PathFaults(framed(2)).empty());
}

// Walls a start in: a wall above it along row 2 and one between it and the ring, over the
// columns from the ring to the side edge. `gap` cells of the top wall stay open from `gapAt`.
void WallIn(LevelMap& map, bool secondPlayer, CellKind wall, int gap = 0, int gapAt = 0) {
  // The ring covers columns 10 to 13, so the upright wall stands right beside it, at column 9 or
  // 14. Together with row 2 and the map's edges it closes a pocket two rows high. With the default
  // gap of 0 the top wall has no opening.
  const int ringSide = secondPlayer ? 14 : 9;
  const int from = secondPlayer ? 14 : 0;
  const int to = secondPlayer ? LevelMap::kColumns - 1 : 9;
  for (int column = from; column <= to; ++column) {
    if (column < gapAt || column >= gapAt + gap) map.Set(column, 2, wall);
  }
  map.Set(ringSide, 0, wall);
  map.Set(ringSide, 1, wall);
}

TEST(LevelMapCheckTest, Player2DrivesToPlayer1sGroundOrIsWalledInNoMoreThanPlayer1) {
  struct Case {
    const char* name;
    std::optional<CellKind> firstWall;  // player 1 walled in, by design
    std::optional<CellKind> secondWall;
    int gap;  // cells open in player 2's top wall, from column 18
    bool passes;
  };
  // Brick around player 2 is accepted only when player 1 is behind brick as well. Water around
  // player 2 fails whatever surrounds player 1, unless its gap is two cells wide.
  const Case cases[] = {
      {"both open", std::nullopt, std::nullopt, 0, true},
      {"water pocket", std::nullopt, CellKind::Water, 0, false},
      {"brick pocket: driving breaks nothing", std::nullopt, CellKind::Brick, 0, false},
      {"steel pocket", std::nullopt, CellKind::Steel, 0, false},
      {"a gap one cell wide: the tank does not fit", std::nullopt, CellKind::Water, 1, false},
      {"a gap two cells wide", std::nullopt, CellKind::Water, 2, true},
      {"player 1 behind brick, player 2 too", CellKind::Brick, CellKind::Brick, 0, true},
      {"player 1 behind brick, player 2 open", CellKind::Brick, std::nullopt, 0, true},
      {"player 1 behind brick, player 2 behind water", CellKind::Brick, CellKind::Water, 0, false},
      {"player 1 behind water is no excuse", CellKind::Water, CellKind::Water, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelMap map;
    if (c.firstWall) WallIn(map, false, *c.firstWall);
    if (c.secondWall) WallIn(map, true, *c.secondWall, c.gap, 18);
    const auto faults = LevelMapCheck::SecondPlayerWayFaults(map);
    // The message reads the first fault only if there is one, since indexing an empty list is
    // undefined.
    EXPECT_EQ(faults.empty(), c.passes) << (faults.empty() ? "" : faults[0]);
    if (!faults.empty()) {
      EXPECT_EQ(faults[0].find("player 2 placement (lower-left cell column 15, row 0"), 0u)
          << faults[0];
    }
  }
}

TEST(LevelMapCheckTest, TheSecondPlayerWayOpensTheWaterThatShutsPlayer2In) {
  LevelMap map;
  WallIn(map, true, CellKind::Water);
  // Makes sure the pocket is shut to begin with; otherwise the passing check at the end would
  // prove nothing.
  ASSERT_FALSE(LevelMapCheck::SecondPlayerWayFaults(map).empty());
  // One marked cell opens a gap only one cell wide, too narrow for a tank. Column 19 beside it
  // makes the gap two wide and lets player 2 out.
  map.SetSecondPlayerWay(18, 2, true);
  EXPECT_FALSE(LevelMapCheck::SecondPlayerWayFaults(map.WithSecondPlayer()).empty());
  map.SetSecondPlayerWay(19, 2, true);
  EXPECT_TRUE(LevelMapCheck::SecondPlayerWayFaults(map.WithSecondPlayer()).empty());
  EXPECT_EQ(map.At(18, 2), CellKind::Water);  // one player's map stays as it is
}

}  // namespace
}  // namespace content
