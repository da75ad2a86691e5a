#pragma once
// The rules every level map keeps, so that no level is unfair or unwinnable by construction.

#include <string>
#include <vector>

#include "assets/LevelMap.h"

namespace content {

class LevelMapCheck {
 public:
  /// Faults of the cells the game places things in: the base, its ring, the player placement and
  /// the three spawn points must hold nothing at all (forest included, so nothing hides a tank
  /// as it appears). One text per filled cell; empty when all is clear.
  [[nodiscard]] static std::vector<std::string> ClearAreaFaults(const LevelMap& map);

  /// Faults of reachability: one text per start (the player placement, spawn points 1 to 3)
  /// from which a tank cannot reach the base; empty when every start can.
  ///
  /// A tank covers 2 x 2 cells and moves one cell up, down, left or right at a time, so its
  /// lower-left cell ranges over columns and rows 0 to 22. It may stand where none of its four
  /// cells holds steel or water and none is a cell of the base or its ring; brick counts as
  /// passable (it can be shot away), forest and empty cells are. It reaches the base when it
  /// stands so that one of its cells shares an edge with a ring cell.
  [[nodiscard]] static std::vector<std::string> PathFaults(const LevelMap& map);

  /// Faults of an eagle sealed off: empty when, from some position a tank can reach from a
  /// spawn point (moving as PathFaults describes), a shell fired straight at the eagle covers
  /// one of its cells and crosses no steel on the way; brick (the ring's too), water, forest
  /// and empty cells may lie in between. Else one text. A shell covers the cells on both
  /// sides of the tank's centre line.
  [[nodiscard]] static std::vector<std::string> OpenLineFaults(const LevelMap& map);

  /// Faults of the second player's way out of its start, on the map as two players find it
  /// (LevelMap::WithSecondPlayer()): one text, or empty when player 2's tank can drive from its
  /// placement, with brick, steel, water and the base and ring all blocking, to the ground player
  /// 1's tank can drive to from its own. Where player 1 itself cannot drive to a spawn point
  /// without breaking brick (a map that walls the start in by design), player 2 may be walled in
  /// too, by brick alone: from its placement, breaking brick but never the ring, it reaches a
  /// spawn point. The tank moves as PathFaults describes: 0.72 wide and more than one cell, it
  /// fits exactly the gaps two cells wide, so whole-cell steps cover every place it can go.
  [[nodiscard]] static std::vector<std::string> SecondPlayerWayFaults(const LevelMap& map);

  /// Faults of cover: one text per column over the base and its ring (10 to 13) that holds no
  /// brick or steel from just above the ring to the top edge. Down such a column a shell fired
  /// from the top meets nothing but the ring; water and forest stop no shell.
  [[nodiscard]] static std::vector<std::string> CoverFaults(const LevelMap& map);
};

}  // namespace content
