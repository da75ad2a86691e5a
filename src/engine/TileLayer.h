#pragma once
// A grid of tiles on an object: by default 24 × 24 cells of 0.4 whose bottom-left corner is
// (-4.8, -4.8) in the object's frame, row 0 at the bottom. Each cell holds a tile id (0: empty)
// that a renderer draws. A solid layer is a collider whose every tile is a box shape of its own
// on one static body; clearing a tile takes its shape out of the world at once. A layer that
// is not solid (a forest drawn over the tanks) has no shapes.
//
// Contacts with a layer name the layer as the other collider and its object as the other
// object; ContactPoint2D::otherShape gives the cell through CellOfShape(). A face between two
// tiles of the layer is no surface: a body sliding along a wall of tiles does not catch on the
// seams between them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/TileCell.h"

namespace eg {

class TileLayer : public Collider2D {
 public:
  TileLayer();

  /// Sets the grid (`origin` is the bottom-left corner in the object's frame) and empties
  /// every cell. A size or cell size not above 0 is logged and ignored.
  void Configure(Vector2 origin, float cellSize, int columns, int rows);
  [[nodiscard]] Vector2 origin() const { return origin_; }
  [[nodiscard]] float cellSize() const { return cellSize_; }
  [[nodiscard]] int columns() const { return columns_; }
  [[nodiscard]] int rows() const { return rows_; }

  /// Whether tiles block (have shapes); true by default.
  [[nodiscard]] bool solid() const { return solid_; }
  void SetSolid(bool solid);

  /// The cell that contains a world point; it may lie outside the grid.
  [[nodiscard]] TileCell WorldToCell(Vector2 world) const;
  /// The world position of a cell's centre.
  [[nodiscard]] Vector2 CellCenter(int col, int row) const;
  [[nodiscard]] bool InBounds(int col, int row) const;

  /// The tile id of a cell; 0 when empty or outside the grid.
  [[nodiscard]] std::uint32_t GetTile(int col, int row) const;
  [[nodiscard]] bool HasTile(int col, int row) const { return GetTile(col, row) != 0; }
  /// Sets a cell's tile (0 empties it). A cell outside the grid is logged and ignored.
  void SetTile(int col, int row, std::uint32_t id);
  /// Empties a cell; false when it held no tile or lies outside the grid.
  bool ClearTile(int col, int row);
  [[nodiscard]] int tileCount() const { return tileCount_; }

  // Drawing (read by the renderer).
  /// The atlas sprite of each tile id: tileSprites[id]; an id without a name draws nothing.
  /// A name whose frames name_0, name_1, ... are on the atlas plays them (water).
  std::vector<std::string> tileSprites;
  /// Same ordering as sprite renderers: higher on top (a forest over the tanks).
  int sortingOrder = 0;

  /// The cell of a shape index from a contact or a line cast.
  [[nodiscard]] TileCell CellOfShape(int shape) const;

  /// Grows on every change of a cell or of the grid.
  [[nodiscard]] unsigned version() const { return version_; }
  /// Cells changed since the last ClearChangedCells(), in order, for a renderer to redraw.
  [[nodiscard]] const std::vector<TileCell>& changedCells() const { return changedCells_; }
  void ClearChangedCells() { changedCells_.clear(); }

 protected:
  [[nodiscard]] int ShapeSlots() const override { return columns_ * rows_; }
  [[nodiscard]] bool SlotBox(int index, Box& box) const override;

 private:
  [[nodiscard]] bool IsInnerFace(int index, Vector2 worldNormal) const override;
  [[nodiscard]] int IndexOf(int col, int row) const { return row * columns_ + col; }
  void MarkAllChanged();

  Vector2 origin_{-4.8f, -4.8f};
  float cellSize_ = 0.4f;
  int columns_ = 24;
  int rows_ = 24;
  bool solid_ = true;
  std::vector<std::uint32_t> tiles_;  // row-major from the bottom row
  int tileCount_ = 0;
  unsigned version_ = 0;
  std::vector<TileCell> changedCells_;
};

}  // namespace eg
