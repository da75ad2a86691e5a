#pragma once
// The address of one cell of a tile layer: column from the left, row from the bottom.

namespace eg {

struct TileCell {
  int col = -1;
  int row = -1;

  constexpr bool operator==(const TileCell&) const = default;
};

}  // namespace eg
