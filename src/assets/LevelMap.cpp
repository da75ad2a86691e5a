/*
 * Turns a Tiled map into a grid of cell kinds plus a second grid marking the second player's way,
 * and answers questions about both. Load and Parse differ only in where the text comes from: both
 * pass Rules to the loader and end in FromTiled, which rejects the map at its first fault. File
 * cells run from the top row and grid cells from the bottom, so FromTiled flips the row whenever
 * it writes a cell. The accessors check bounds, so callers may ask about neighbours past the edge.
 */
#include "assets/LevelMap.h"

#include <string>

namespace content {

namespace {

struct LayerKind {
  std::string_view layer;
  std::string_view tileType;  // the tileset's type for the tiles of this layer
  CellKind kind;
};

// FromTiled walks the layers in this order, so when two of them fill one cell the error names the
// earlier one first. A new kind needs an entry here to be loaded, and Rules then lists its layer
// too.
constexpr std::array<LayerKind, 4> kLayerKinds{{{"Brick", "brick", CellKind::Brick},
                                                {"Steel", "steel", CellKind::Steel},
                                                {"Water", "water", CellKind::Water},
                                                {"Forest", "forest", CellKind::Forest}}};

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Marks cells of the other layers rather than filling them: a way tile lies over water or brick.
constexpr std::string_view kWayLayer = "SecondPlayerWay";
constexpr std::string_view kWayTile = "way";

// FromTiled relies on the layers named here being present, so a layer it looks up must be in this
// list.
eg::TiledMapRules Rules() {
  eg::TiledMapRules rules;
  rules.width = LevelMap::kColumns;
  rules.height = LevelMap::kRows;
  for (const LayerKind& entry : kLayerKinds) rules.layerNames.emplace_back(entry.layer);
  rules.layerNames.emplace_back(kWayLayer);
  return rules;
}

bool InGrid(int column, int row) {
  return column >= 0 && column < LevelMap::kColumns && row >= 0 && row < LevelMap::kRows;
}

// Row by row from the bottom: (7, 2) is 2 * 24 + 7 = 55. Callers check InGrid first, as column 24
// would otherwise land on the first cell of the next row.
std::size_t IndexOf(int column, int row) {
  return static_cast<std::size_t>(row * LevelMap::kColumns + column);
}

// `i` counts in file order, top row first, so the text matches the coordinates Tiled shows: 55 is
// x 7, y 2.
std::string CellText(std::size_t i) {
  return "cell " + std::to_string(i) + " (x " + std::to_string(i % LevelMap::kColumns) + ", y " +
         std::to_string(i / LevelMap::kColumns) + ")";
}

std::string TileFault(std::string_view sourceName, std::string_view layer, std::size_t i,
                      std::string_view type, std::uint32_t gid, std::string_view wanted) {
  return std::string(sourceName) + ": layer " + Quoted(layer) + " " + CellText(i) + " holds " +
         (type.empty() ? "an untyped tile" : "a " + Quoted(type) + " tile") + " (gid " +
         std::to_string(gid) + "); only " + Quoted(wanted) + " tiles belong on it";
}

}  // namespace

CellKind LevelMap::At(int column, int row) const {
  return InGrid(column, row) ? cells_[IndexOf(column, row)] : CellKind::Steel;
}

void LevelMap::Set(int column, int row, CellKind kind) {
  if (InGrid(column, row)) cells_[IndexOf(column, row)] = kind;
}

bool LevelMap::IsSecondPlayerWay(int column, int row) const {
  return InGrid(column, row) && secondPlayerWay_[IndexOf(column, row)];
}

void LevelMap::SetSecondPlayerWay(int column, int row, bool way) {
  if (InGrid(column, row)) secondPlayerWay_[IndexOf(column, row)] = way;
}

bool LevelMap::HasSecondPlayerWay() const {
  for (bool way : secondPlayerWay_) {
    if (way) return true;
  }
  return false;
}

// Works on a copy, so the one-player map is unchanged. The marks stay in the copy:
// HasSecondPlayerWay answers as before, and a second call gives the same map again.
LevelMap LevelMap::WithSecondPlayer() const {
  LevelMap two = *this;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (secondPlayerWay_[i]) two.cells_[i] = CellKind::Empty;
  }
  return two;
}

// The 4 x 3 frame less the 2 x 2 base leaves 12 - 4 = 8 cells: columns 10 and 13 in rows 0 and 1,
// and columns 10 to 13 in row 2. Nothing lies below the base, which stands on the bottom row.
bool LevelMap::IsRingCell(int column, int row) {
  return kBaseAndRing.Contains(column, row) && !kBase.Contains(column, row);
}

std::filesystem::path LevelMap::PathOf(const std::filesystem::path& assetDir, int number) {
  return assetDir / "levels" / (std::to_string(number) + ".tmj");
}

eg::Result<LevelMap> LevelMap::Load(const std::filesystem::path& assetDir, int number) {
  const std::filesystem::path path = PathOf(assetDir, number);
  // Checked before the file is opened, so a number out of range gets this message and not one
  // about a missing file.
  if (number < 1 || number > kMapCount) {
    return eg::Error{path.string() + ": no such level map (maps are 1 to " +
                     std::to_string(kMapCount) + ")"};
  }
  return FromTiled(eg::TiledMap::Load(path, Rules()), path.string());
}

eg::Result<LevelMap> LevelMap::Parse(std::string_view text, std::string_view sourceName) {
  return FromTiled(eg::TiledMap::Parse(text, sourceName, Rules()), sourceName);
}

eg::Result<LevelMap> LevelMap::FromTiled(eg::Result<eg::TiledMap> loaded,
                                         std::string_view sourceName) {
  if (!loaded) return eg::Error{loaded.error()};
  const eg::TiledMap& tiled = loaded.value();
  LevelMap map;
  // Which layer filled each cell, to report two layers on one cell.
  std::array<const LayerKind*, kColumns * kRows> filledBy{};
  for (const LayerKind& entry : kLayerKinds) {
    // The loader guarantees every layer is present with kColumns * kRows cells.
    const std::vector<std::uint32_t>& gids = tiled.FindLayer(entry.layer)->gids;
    for (std::size_t i = 0; i < gids.size(); ++i) {
      // Gid 0 is Tiled's mark for a cell without a tile.
      if (gids[i] == 0) continue;
      // Cell 55 gives x 7, y 2 and is stored at row 24 - 1 - 2 = 21.
      const int x = static_cast<int>(i) % kColumns;
      const int y = static_cast<int>(i) / kColumns;
      const std::string_view type = tiled.TileType(gids[i]);
      // The type must fit the layer, not just name a known kind: a steel tile on the Brick layer
      // fails here.
      if (type != entry.tileType) {
        return eg::Error{TileFault(sourceName, entry.layer, i, type, gids[i], entry.tileType)};
      }
      if (filledBy[i] != nullptr) {
        return eg::Error{std::string(sourceName) + ": " + CellText(i) + " is filled on both " +
                         Quoted(filledBy[i]->layer) + " and " + Quoted(entry.layer)};
      }
      // Points into kLayerKinds, which lives as long as the program. The loop takes its entries by
      // reference so that this holds.
      filledBy[i] = &entry;
      // Files count rows from the top, the battlefield from the bottom.
      map.Set(x, kRows - 1 - y, entry.kind);
    }
  }
  // Read after the kind layers because a mark is legal only where `filledBy` shows that one of
  // them filled the cell. The cell keeps its kind; the mark goes into the separate grid.
  const std::vector<std::uint32_t>& way = tiled.FindLayer(kWayLayer)->gids;
  for (std::size_t i = 0; i < way.size(); ++i) {
    if (way[i] == 0) continue;
    const std::string_view type = tiled.TileType(way[i]);
    if (type != kWayTile)
      return eg::Error{TileFault(sourceName, kWayLayer, i, type, way[i], kWayTile)};
    // A way over open ground would open nothing: the map meant another cell.
    if (filledBy[i] == nullptr) {
      return eg::Error{std::string(sourceName) + ": layer " + Quoted(kWayLayer) + " " +
                       CellText(i) + " marks a cell that no other layer fills"};
    }
    // The same row flip as for the kinds; without it the mark would lie on a different row from
    // the cell it opens.
    map.SetSecondPlayerWay(static_cast<int>(i) % kColumns,
                           kRows - 1 - static_cast<int>(i) / kColumns, true);
  }
  return map;
}

}  // namespace content
