#pragma once
// The cells of a level that are ground once a second player is in: water that would shut player
// 2's place off from the field. They open when the level is built with two players in, or the
// moment player 2 joins; one player's level keeps them. On the level's object, which holds the
// tile layers.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/TileCell.h"

class SecondPlayerWay : public eg::Behaviour {
 public:
  /// The cells, on the level's grid (column 0 at the left, row 0 at the bottom).
  std::vector<eg::TileCell> cells;

  void Awake() override;

  /// Clears the cells on every tile layer of the level, and traces "way.open" once (with the
  /// number of cells) for player 2.
  void Open();
  /// Opens the way of `level`, the placed level's object, when it has one; null is fine.
  static void OpenOn(eg::GameObject* level);

 private:
  bool open_ = false;
};
