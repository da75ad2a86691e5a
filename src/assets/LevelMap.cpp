/*
 * Turns a Tiled map into a grid of cell kinds. Load() and Parse() differ only in where the text
 * comes from; both apply Rules() and hand the result to FromTiled(), which checks the tiles layer
 * by layer and stops at the first fault. The kLayerKinds table drives both ends: it names the
 * layers the loader must find and says which tile type and cell kind belong to each.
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

// The order decides which fault is reported first and which layer is named first when two overlap;
// a valid map gives the same grid in any order.
constexpr std::array<LayerKind, 4> kLayerKinds{{{"Brick", "brick", CellKind::Brick},
                                                {"Steel", "steel", CellKind::Steel},
                                                {"Water", "water", CellKind::Water},
                                                {"Forest", "forest", CellKind::Forest}}};

eg::TiledMapRules Rules() {
  eg::TiledMapRules rules;
  rules.width = LevelMap::kColumns;
  rules.height = LevelMap::kRows;
  for (const LayerKind& entry : kLayerKinds) rules.layerNames.emplace_back(entry.layer);
  return rules;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

CellKind LevelMap::At(int column, int row) const {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return CellKind::Steel;
  return cells_[static_cast<std::size_t>(row * kColumns + column)];
}

void LevelMap::Set(int column, int row, CellKind kind) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
  cells_[static_cast<std::size_t>(row * kColumns + column)] = kind;
}

// The 4 x 3 rectangle less the 2 x 2 base leaves eight cells: columns 10 and 13 in rows 0 to 2,
// and columns 11 and 12 in row 2.
bool LevelMap::IsRingCell(int column, int row) {
  return kBaseAndRing.Contains(column, row) && !kBase.Contains(column, row);
}

std::filesystem::path LevelMap::PathOf(const std::filesystem::path& assetDir, int number) {
  return assetDir / "levels" / (std::to_string(number) + ".tmj");
}

eg::Result<LevelMap> LevelMap::Load(const std::filesystem::path& assetDir, int number) {
  const std::filesystem::path path = PathOf(assetDir, number);
  // Checked before loading, so a bad number never reaches the disk.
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
      // Tiled writes gid 0 for a cell without a tile.
      if (gids[i] == 0) continue;
      // Index 50 is x 2, y 2 in the file and ends up in row 24 - 1 - 2 = 21 of the grid. Error
      // texts keep the file's x and y, so the cell can be found in the editor.
      const int x = static_cast<int>(i) % kColumns;
      const int y = static_cast<int>(i) / kColumns;
      const auto cell = [&] {
        return "cell " + std::to_string(i) + " (x " + std::to_string(x) + ", y " +
               std::to_string(y) + ")";
      };
      const std::string_view type = tiled.TileType(gids[i]);
      if (type != entry.tileType) {
        return eg::Error{
            std::string(sourceName) + ": layer " + Quoted(entry.layer) + " " + cell() + " holds " +
            (type.empty() ? "an untyped tile" : "a " + Quoted(type) + " tile") + " (gid " +
            std::to_string(gids[i]) + "); only " + Quoted(entry.tileType) + " tiles belong on it"};
      }
      // Set() would silently let the later layer win, so an overlap has to be caught here. The
      // stored pointers stay valid because they point into the constant table.
      if (filledBy[i] != nullptr) {
        return eg::Error{std::string(sourceName) + ": " + cell() + " is filled on both " +
                         Quoted(filledBy[i]->layer) + " and " + Quoted(entry.layer)};
      }
      filledBy[i] = &entry;
      // Files count rows from the top, the battlefield from the bottom.
      map.Set(x, kRows - 1 - y, entry.kind);
    }
  }
  return map;
}

}  // namespace content
