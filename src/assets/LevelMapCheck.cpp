/*
 * Checks a level's layout and returns the faults as readable text; an empty list means the check
 * passed. The checks are independent of each other and leave the map unchanged. ClearAreaFaults
 * and CoverFaults look at cells directly, while the other three ask TankReach which positions a
 * tank can get to and test the result. A position is the lower-left cell of the 2 x 2 tank, and
 * Index turns it into a place in the search result.
 */
#include "assets/LevelMapCheck.h"

#include <array>
#include <string_view>

#include "assets/TankReach.h"

namespace content {

namespace {

struct Area {
  std::string_view name;
  CellRect cells;
};

// The lower-left cell of an area doubles as the position of the tank standing there, so PathFaults
// can look a start up directly. That works because these areas are 2 x 2, the size of a tank.
constexpr std::array<Area, 5> kStarts{{{"player placement", LevelMap::kPlayer},
                                       {"player 2 placement", LevelMap::kPlayer2},
                                       {"spawn point 1", LevelMap::kSpawns[0]},
                                       {"spawn point 2", LevelMap::kSpawns[1]},
                                       {"spawn point 3", LevelMap::kSpawns[2]}}};

// There is no default label, so a compiler that checks switches can point out a kind added to the
// enum later. Empty leaves the switch and reads "nothing".
std::string_view KindName(CellKind kind) {
  switch (kind) {
    case CellKind::Brick:
      return "brick";
    case CellKind::Steel:
      return "steel";
    case CellKind::Water:
      return "water";
    case CellKind::Forest:
      return "forest";
    case CellKind::Empty:
      break;
  }
  return "nothing";
}

// Both coordinate systems: the game's, and the one Tiled shows while editing.
std::string CellName(int column, int row) {
  // Row 0 is Tiled's y 23 and row 21 is y 2; columns are the same in both.
  return "column " + std::to_string(column) + ", row " + std::to_string(row) + " (Tiled x " +
         std::to_string(column) + ", y " + std::to_string(LevelMap::kRows - 1 - row) + ")";
}

// Appends one entry per filled cell, so several areas can gather in one list. With `ringOnly` the
// base cells inside the frame are passed over.
void AddAreaFaults(const LevelMap& map, std::string_view name, const CellRect& cells, bool ringOnly,
                   std::vector<std::string>& faults) {
  for (int r = cells.row; r < cells.row + cells.rows; ++r) {
    for (int c = cells.column; c < cells.column + cells.columns; ++c) {
      if (ringOnly && !LevelMap::IsRingCell(c, r)) continue;
      const CellKind kind = map.At(c, r);
      if (kind == CellKind::Empty) continue;
      faults.push_back(std::string(name) + ": cell " + CellName(c, r) + " holds " +
                       std::string(KindName(kind)));
    }
  }
}

using Brick = TankReach::Brick;
using Positions = TankReach::Positions;
constexpr int kTankCells = TankReach::kTankCells;
constexpr int kPositions = TankReach::kPositions;

bool CanStand(const LevelMap& map, int column, int row) {
  return TankReach::CanStand(map, {column, row});
}

std::size_t Index(int column, int row) {
  return TankReach::Index({column, row});
}

// Tests the four side neighbours of the tank's cells. The ring starts at column 10, so a tank at
// (8, 0), covering columns 8 and 9, touches it. One at (7, 0) does not, nor does one at (8, 3),
// which meets the ring only at a corner.
bool TouchesRing(int column, int row) {
  for (int r = row; r < row + kTankCells; ++r) {
    for (int c = column; c < column + kTankCells; ++c) {
      if (LevelMap::IsRingCell(c - 1, r) || LevelMap::IsRingCell(c + 1, r) ||
          LevelMap::IsRingCell(c, r - 1) || LevelMap::IsRingCell(c, r + 1)) {
        return true;
      }
    }
  }
  return false;
}

// Both ends of each range are included. Brick, water and forest do not close a line, since only
// steel is looked for.
bool NoSteel(const LevelMap& map, int fromColumn, int toColumn, int fromRow, int toRow) {
  for (int r = fromRow; r <= toRow; ++r) {
    for (int c = fromColumn; c <= toColumn; ++c) {
      if (map.At(c, r) == CellKind::Steel) return false;
    }
  }
  return true;
}

// A tank fires along its centre line, a cell edge, and its shell covers the cells on both
// sides of it. From its lower-left cell (column, row): whether a shell fired straight at the
// eagle covers one of the eagle's cells and meets no steel on the way (the ring is brick).
bool HasOpenLine(const LevelMap& map, int column, int row) {
  const CellRect& eagle = LevelMap::kBase;
  const CellRect& ring = LevelMap::kBaseAndRing;
  // True when the tank's two cells share at least one with the span. For the eagle's columns 11
  // and 12 that means tank columns 10, 11 and 12, so a shell that covers just one of the two
  // columns counts.
  const auto overlaps = [](int first, int from, int count) {
    return first + kTankCells > from && first < from + count;
  };
  // From above: a tank at (10, 5) needs columns 10 and 11 free of steel in rows 2 to 4. Row 2 is
  // the ring's top row, the last one before the eagle.
  if (overlaps(column, eagle.column, eagle.columns) && row >= ring.row + ring.rows)
    return NoSteel(map, column, column + 1, ring.row + ring.rows - 1, row - 1);
  // Only a sideways shot is left, and it needs tank row 0 or 1. A shot from below has no case
  // because the base stands on the bottom row.
  if (!overlaps(row, eagle.row, eagle.rows)) return false;
  // From the left: a tank at (5, 1) checks columns 7 to 10 in rows 1 and 2.
  if (column + kTankCells <= ring.column)
    return NoSteel(map, column + kTankCells, ring.column, row, row + 1);
  // From the right: a tank at (16, 0) checks columns 13 to 15 in rows 0 and 1.
  if (column >= ring.column + ring.columns)
    return NoSteel(map, ring.column + ring.columns - 1, column - 1, row, row + 1);
  // What remains are positions that overlap the ring or the base itself.
  return false;
}

bool ReachesASpawn(const Positions& reached) {
  for (const CellRect& spawn : LevelMap::kSpawns) {
    if (reached[Index(spawn.column, spawn.row)]) return true;
  }
  return false;
}
}  // namespace

std::vector<std::string> LevelMapCheck::ClearAreaFaults(const LevelMap& map) {
  std::vector<std::string> faults;
  AddAreaFaults(map, "base", LevelMap::kBase, false, faults);
  // The base has its own call above, so this one is limited to the ring; otherwise a filled base
  // cell would be reported twice.
  AddAreaFaults(map, "base ring", LevelMap::kBaseAndRing, true, faults);
  for (const Area& start : kStarts) AddAreaFaults(map, start.name, start.cells, false, faults);
  return faults;
}

std::vector<std::string> LevelMapCheck::PathFaults(const LevelMap& map) {
  // Moves are reversible, so one search outward from every position that touches the ring
  // finds every position that can reach the base.
  std::vector<TankReach::Position> touching;
  for (int row = 0; row < kPositions; ++row) {
    for (int column = 0; column < kPositions; ++column) {
      if (CanStand(map, column, row) && TouchesRing(column, row)) touching.push_back({column, row});
    }
  }
  const Positions reached = TankReach::Reach(map, touching);
  std::vector<std::string> faults;
  for (const Area& start : kStarts) {
    const CellRect& cells = start.cells;
    if (!reached[Index(cells.column, cells.row)]) {
      faults.push_back(std::string(start.name) + " (lower-left cell " +
                       CellName(cells.column, cells.row) + ") cannot reach the base");
    }
  }
  return faults;
}

// One reachable position with an open line is enough to pass. The result holds at most one fault,
// as being sealed concerns the whole map and not a single cell.
std::vector<std::string> LevelMapCheck::OpenLineFaults(const LevelMap& map) {
  std::vector<TankReach::Position> spawns;
  for (const CellRect& spawn : LevelMap::kSpawns) {
    if (CanStand(map, spawn.column, spawn.row)) spawns.push_back({spawn.column, spawn.row});
  }
  const Positions reached = TankReach::Reach(map, spawns);
  for (int row = 0; row < kPositions; ++row) {
    for (int column = 0; column < kPositions; ++column) {
      if (reached[Index(column, row)] && HasOpenLine(map, column, row)) return {};
    }
  }
  return {
      "eagle sealed: from no place an enemy tank can reach does a shell line to the eagle "
      "cross brick, water, forest or nothing alone"};
}

std::vector<std::string> LevelMapCheck::CoverFaults(const LevelMap& map) {
  const CellRect& ring = LevelMap::kBaseAndRing;
  std::vector<std::string> faults;
  // Looks at columns 10 to 13 from row 3, just above the ring, up to row 23. One brick or steel
  // cell anywhere in the column covers it; water and forest do not.
  for (int column = ring.column; column < ring.column + ring.columns; ++column) {
    bool covered = false;
    for (int row = ring.row + ring.rows; row < LevelMap::kRows && !covered; ++row) {
      const CellKind kind = map.At(column, row);
      covered = kind == CellKind::Brick || kind == CellKind::Steel;
    }
    if (!covered) {
      faults.push_back("base cover: column " + std::to_string(column) +
                       " is open from the top edge down to the ring");
    }
  }
  return faults;
}

// Player 2 passes when it can join player 1 without breaking brick. Failing that, it is a fault if
// player 1 can reach a spawn point without breaking brick, since player 2 would then be worse off.
// If player 1 cannot either, player 2 passes when the search without Brick::Blocks brings it to a
// spawn point.
std::vector<std::string> LevelMapCheck::SecondPlayerWayFaults(const LevelMap& map) {
  const CellRect& one = LevelMap::kPlayer;
  const CellRect& two = LevelMap::kPlayer2;
  // Searching from player 1 settles two questions with one result: whether the two placements are
  // joined, and whether player 1 gets to a spawn point.
  const Positions firstGround = TankReach::Reach(map, {{one.column, one.row}}, Brick::Blocks);
  if (firstGround[Index(two.column, two.row)]) return {};
  const std::string where =
      "player 2 placement (lower-left cell " + CellName(two.column, two.row) + ")";
  if (ReachesASpawn(firstGround)) {
    return {where +
            " cannot drive to player 1's ground without breaking brick: steel, water, brick or "
            "the base shut it off"};
  }
  // Player 1 is walled in by brick and shoots its way out; player 2 may have to do no more.
  if (ReachesASpawn(TankReach::Reach(map, {{two.column, two.row}}))) return {};
  return {where +
          " is shut in by steel, water or the base: player 1 breaks brick alone to reach the "
          "field, player 2 cannot even by breaking brick"};
}

}  // namespace content
