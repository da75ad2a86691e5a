#pragma once
// Where a tank can drive on a level map, one cell at a time. A tank covers 2 x 2 cells and
// moves one cell up, down, left or right at a time, so its lower-left cell ranges over columns
// and rows 0 to 22. It may stand where none of its four cells holds steel or water and none is
// a cell of the base or its ring; forest and empty cells are ground, and brick is ground or not
// as the search is asked (a tank that shoots its way, or one that only drives).

#include <array>
#include <functional>
#include <vector>

#include "assets/LevelMap.h"

namespace content {

class TankReach {
 public:
  static constexpr int kTankCells = 2;
  static constexpr int kPositions = LevelMap::kColumns - kTankCells + 1;  // lower-left 0 to 22

  enum class Brick : bool { Passes, Blocks };

  /// A tank's place by its lower-left cell.
  struct Position {
    int column = 0;
    int row = 0;
    friend bool operator==(const Position&, const Position&) = default;
  };
  /// One flag per position, by Index().
  using Positions = std::array<bool, kPositions * kPositions>;

  [[nodiscard]] static std::size_t Index(Position at) {
    return static_cast<std::size_t>(at.row * kPositions + at.column);
  }
  [[nodiscard]] static bool CanStand(const LevelMap& map, Position at, Brick brick = Brick::Passes);
  /// Every position a tank can get to from `from`.
  [[nodiscard]] static Positions Reach(const LevelMap& map, const std::vector<Position>& from,
                                       Brick brick = Brick::Passes);
  /// A shortest way from `from` to the nearest position where `goal` holds: every position on
  /// it, `from` first; empty when there is none.
  [[nodiscard]] static std::vector<Position> WayTo(const LevelMap& map, Position from,
                                                   const std::function<bool(Position)>& goal,
                                                   Brick brick = Brick::Passes);
};

}  // namespace content
