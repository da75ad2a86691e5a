/*
 * Finds where a tank can drive on a level map by searching breadth first over tank positions, each
 * named by the lowest column and row of the square of cells the tank covers. One search serves
 * both public queries: the first wants all positions reached, the second the way to the nearest
 * goal.
 */
#include "assets/TankReach.h"

#include <deque>

namespace content {

namespace {

using Position = TankReach::Position;

bool Passable(CellKind kind, TankReach::Brick brick) {
  return kind == CellKind::Empty || kind == CellKind::Forest ||
         (kind == CellKind::Brick && brick == TankReach::Brick::Passes);
}

// A breadth-first search from `from` that stops at the first position where `goal` holds; the
// position each one was first reached from, for walking a way back. Returns the goal reached,
// or -1.
int Search(const LevelMap& map, const std::vector<Position>& from, TankReach::Brick brick,
           const std::function<bool(Position)>& goal, TankReach::Positions& reached,
           std::array<int, TankReach::kPositions * TankReach::kPositions>* cameFrom) {
  reached = {};
  std::deque<Position> open(from.begin(), from.end());
  // Starts are marked without a CanStand check, so a blocked start still counts as reached; each
  // must lie within the grid.
  for (const Position& at : from) reached[TankReach::Index(at)] = true;
  constexpr std::array<Position, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  while (!open.empty()) {
    const Position at = open.front();
    open.pop_front();
    // Testing on leaving the queue gives a goal the fewest steps away, possibly a start itself. An
    // empty goal lets the search run until the queue is empty.
    if (goal && goal(at)) return static_cast<int>(TankReach::Index(at));
    for (const Position& step : kSteps) {
      const Position next{at.column + step.column, at.row + step.row};
      if (next.column < 0 || next.column >= TankReach::kPositions || next.row < 0 ||
          next.row >= TankReach::kPositions)
        continue;
      bool& seen = reached[TankReach::Index(next)];
      if (seen || !TankReach::CanStand(map, next, brick)) continue;
      // Marking on entry, not on leaving, stops a neighbour from queueing the position again and
      // overwriting its cameFrom link.
      seen = true;
      if (cameFrom) (*cameFrom)[TankReach::Index(next)] = static_cast<int>(TankReach::Index(at));
      open.push_back(next);
    }
  }
  return -1;
}

}  // namespace

bool TankReach::CanStand(const LevelMap& map, Position at, Brick brick) {
  for (int r = at.row; r < at.row + kTankCells; ++r) {
    for (int c = at.column; c < at.column + kTankCells; ++c) {
      // The base and its ring block a tank whatever their cells hold.
      if (!Passable(map.At(c, r), brick) || LevelMap::kBaseAndRing.Contains(c, r)) return false;
    }
  }
  return true;
}

TankReach::Positions TankReach::Reach(const LevelMap& map, const std::vector<Position>& from,
                                      Brick brick) {
  Positions reached;
  Search(map, from, brick, {}, reached, nullptr);
  return reached;
}

std::vector<Position> TankReach::WayTo(const LevelMap& map, Position from,
                                       const std::function<bool(Position)>& goal, Brick brick) {
  Positions reached;
  std::array<int, kPositions * kPositions> cameFrom{};
  int at = Search(map, {from}, brick, goal, reached, &cameFrom);
  if (at < 0) return {};
  std::vector<Position> way;
  const int start = static_cast<int>(Index(from));
  // Walks back from the goal and must stop at the start, which has no link of its own. From column
  // 2 to column 4 in one open row it collects 4, 3, then 2, and the return reverses them.
  for (; at != start; at = cameFrom[static_cast<std::size_t>(at)])
    way.push_back({at % kPositions, at / kPositions});
  way.push_back(from);
  return {way.rbegin(), way.rend()};
}

}  // namespace content
