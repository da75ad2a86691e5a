/*
 * Keeps tile ids in one flat array and offers the filled cells as collision boxes and the changed
 * ones as a list for drawing. A cell's array index is also its shape index, which leads from a
 * contact back to its tile. SetTile keeps count, version and change list in step, and rebuilds a
 * shape only when a cell fills or empties.
 */
#include "engine/TileLayer.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eg {

TileLayer::TileLayer() : tiles_(static_cast<size_t>(columns_ * rows_), 0) {}

void TileLayer::Configure(Vector2 origin, float cellSize, int columns, int rows) {
  // The negated test refuses a NaN cell size too.
  if (!(cellSize > 0) || columns <= 0 || rows <= 0) {
    Warn("TileLayer: bad grid " + std::to_string(columns) + " x " + std::to_string(rows) + " of " +
         std::to_string(cellSize));
    return;
  }
  origin_ = origin;
  cellSize_ = cellSize;
  columns_ = columns;
  rows_ = rows;
  tiles_.assign(static_cast<size_t>(columns * rows), 0);
  tileCount_ = 0;
  MarkAllChanged();
  RebuildShapes();
}

void TileLayer::SetSolid(bool solid) {
  if (solid_ == solid) return;
  solid_ = solid;
  RebuildShapes();
}

TileCell TileLayer::WorldToCell(Vector2 world) const {
  Vector2 local = transform().InverseTransformPoint(world).xy() - origin_;
  // A plain cast would turn -0.25 into 0 and put a point left of the grid in column 0. With the
  // default grid on an unmoved object, x = 0.1 gives 4.9 / 0.4 = 12.25, so column 12.
  return {static_cast<int>(std::floor(local.x / cellSize_)),
          static_cast<int>(std::floor(local.y / cellSize_))};
}

Vector2 TileLayer::CellCenter(int col, int row) const {
  Vector2 local =
      origin_ + Vector2(static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f) * cellSize_;
  return transform().TransformPoint(local).xy();
}

bool TileLayer::InBounds(int col, int row) const {
  return col >= 0 && row >= 0 && col < columns_ && row < rows_;
}

std::uint32_t TileLayer::GetTile(int col, int row) const {
  return InBounds(col, row) ? tiles_[static_cast<size_t>(IndexOf(col, row))] : 0;
}

void TileLayer::SetTile(int col, int row, std::uint32_t id) {
  if (!InBounds(col, row)) {
    Warn("TileLayer '" + gameObject().name + "': no cell " + std::to_string(col) + ", " +
         std::to_string(row));
    return;
  }
  const int index = IndexOf(col, row);
  std::uint32_t& tile = tiles_[static_cast<size_t>(index)];
  if (tile == id) return;
  const bool hadShape = tile != 0;
  // The difference is +1 for a cell filled, 0 for a tile swapped and -1 for one emptied.
  tileCount_ += (id != 0) - hadShape;
  tile = id;
  ++version_;
  changedCells_.push_back({col, row});
  if (hadShape != (id != 0)) RebuildShape(index);
}

bool TileLayer::ClearTile(int col, int row) {
  if (!HasTile(col, row)) return false;
  SetTile(col, row, 0);
  return true;
}

TileCell TileLayer::CellOfShape(int shape) const {
  if (shape < 0 || shape >= columns_ * rows_) return {};
  // Undoes IndexOf: with 24 columns, shape 50 is column 2 of row 2.
  return {shape % columns_, shape / columns_};
}

bool TileLayer::SlotBox(int index, Box& box) const {
  if (!solid_ || tiles_[static_cast<size_t>(index)] == 0) return false;
  TileCell cell = CellOfShape(index);
  box.center =
      origin_ +
      Vector2(static_cast<float>(cell.col) + 0.5f, static_cast<float>(cell.row) + 0.5f) * cellSize_;
  box.size = {cellSize_, cellSize_};
  return true;
}

bool TileLayer::IsInnerFace(int index, Vector2 worldNormal) const {
  if (!solid_) return false;
  // In the layer's own frame the larger component names the neighbour: (0.9, 0.1) on cell 3, 5
  // asks for 4, 5. Beyond the grid HasTile is false, so outer faces stay surfaces.
  const Vector2 n = Rotation::Euler(0, 0, -transform().rotation().euler.z).Rotate(worldNormal);
  const TileCell cell = CellOfShape(index);
  const bool alongX = std::fabs(n.x) >= std::fabs(n.y);
  const int dx = alongX ? (n.x > 0 ? 1 : -1) : 0;
  const int dy = alongX ? 0 : (n.y > 0 ? 1 : -1);
  return HasTile(cell.col + dx, cell.row + dy);
}

void TileLayer::MarkAllChanged() {
  ++version_;
  // Cells of a former, larger grid must not stay in the list.
  changedCells_.clear();
  for (int row = 0; row < rows_; ++row)
    for (int col = 0; col < columns_; ++col) changedCells_.push_back({col, row});
}

}  // namespace eg
