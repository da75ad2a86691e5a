/*
 * Checks a finished LevelMap against three independent rules and returns readable fault texts,
 * with an empty list meaning the rule holds. Clear areas are scanned cell by cell, cover is
 * scanned column by column, and reachability is a breadth-first search over tank positions. The
 * map is only read. The kStarts table serves both the clear-area and the path check, so a start
 * added there is covered by both.
 */
#include "assets/LevelMapCheck.h"

#include <array>
#include <deque>
#include <string_view>

namespace content {

namespace {

constexpr int kTankCells = 2;
constexpr int kPositions = LevelMap::kColumns - kTankCells + 1;  // lower-left 0 to 22

struct Area {
  std::string_view name;
  CellRect cells;
};

constexpr std::array<Area, 4> kStarts{{{"player placement", LevelMap::kPlayer},
                                       {"spawn point 1", LevelMap::kSpawns[0]},
                                       {"spawn point 2", LevelMap::kSpawns[1]},
                                       {"spawn point 3", LevelMap::kSpawns[2]}}};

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
  return "column " + std::to_string(column) + ", row " + std::to_string(row) + " (Tiled x " +
         std::to_string(column) + ", y " + std::to_string(LevelMap::kRows - 1 - row) + ")";
}

// The ring is passed as its outer rectangle, base included; ringOnly skips the base cells, which
// would otherwise be reported a second time under the ring's name.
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

bool Passable(CellKind kind) {
  return kind == CellKind::Empty || kind == CellKind::Brick || kind == CellKind::Forest;
}

// Cells outside the grid read as Steel, so a position hanging over the edge fails without a bounds
// test. The base and ring need their own test because the map holds them as empty cells.
bool CanStand(const LevelMap& map, int column, int row) {
  for (int r = row; r < row + kTankCells; ++r) {
    for (int c = column; c < column + kTankCells; ++c) {
      if (!Passable(map.At(c, r)) || LevelMap::kBaseAndRing.Contains(c, r)) return false;
    }
  }
  return true;
}

// Only shared edges count, not corners: a tank at (8, 3) meets ring cell (10, 2) just diagonally
// from its cell (9, 3) and does not touch, while one at (8, 0) does. Positions overlapping the
// ring can also pass, so callers must ask CanStand() as well.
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

}  // namespace

std::vector<std::string> LevelMapCheck::ClearAreaFaults(const LevelMap& map) {
  std::vector<std::string> faults;
  AddAreaFaults(map, "base", LevelMap::kBase, false, faults);
  AddAreaFaults(map, "base ring", LevelMap::kBaseAndRing, true, faults);
  for (const Area& start : kStarts) AddAreaFaults(map, start.name, start.cells, false, faults);
  return faults;
}

std::vector<std::string> LevelMapCheck::PathFaults(const LevelMap& map) {
  // Moves are reversible, so one search outward from every position that touches the ring
  // finds every position that can reach the base.
  std::array<bool, kPositions * kPositions> reached{};
  std::deque<std::pair<int, int>> open;
  for (int row = 0; row < kPositions; ++row) {
    for (int column = 0; column < kPositions; ++column) {
      if (CanStand(map, column, row) && TouchesRing(column, row)) {
        // Rows are 23 positions long here, not the map's 24 cells: spawn point 2 at (11, 22) is
        // entry 22 * 23 + 11 = 517.
        reached[static_cast<std::size_t>(row * kPositions + column)] = true;
        open.emplace_back(column, row);
      }
    }
  }
  constexpr std::array<std::pair<int, int>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  while (!open.empty()) {
    // The pair is copied, since pop_front() destroys the element it came from.
    const auto [column, row] = open.front();
    open.pop_front();
    for (const auto& [dc, dr] : kSteps) {
      const int c = column + dc;
      const int r = row + dr;
      if (c < 0 || c >= kPositions || r < 0 || r >= kPositions) continue;
      bool& seen = reached[static_cast<std::size_t>(r * kPositions + c)];
      // Positions are marked when queued, not when taken out, so none is queued twice and the
      // search ends after at most 529 of them.
      if (seen || !CanStand(map, c, r)) continue;
      seen = true;
      open.emplace_back(c, r);
    }
  }
  std::vector<std::string> faults;
  for (const Area& start : kStarts) {
    const CellRect& cells = start.cells;
    // A start that is itself blocked is never marked, so it is reported here too.
    if (!reached[static_cast<std::size_t>(cells.row * kPositions + cells.column)]) {
      faults.push_back(std::string(start.name) + " (lower-left cell " +
                       CellName(cells.column, cells.row) + ") cannot reach the base");
    }
  }
  return faults;
}

std::vector<std::string> LevelMapCheck::CoverFaults(const LevelMap& map) {
  const CellRect& ring = LevelMap::kBaseAndRing;
  std::vector<std::string> faults;
  for (int column = ring.column; column < ring.column + ring.columns; ++column) {
    bool covered = false;
    // The scan runs upward from row 3, the first above the ring, and stops at the first brick or
    // steel cell.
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

}  // namespace content
