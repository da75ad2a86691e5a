#pragma once
// Maps in Tiled's JSON format (.tmj), the subset our levels use: orthogonal, finite, of a size the
// caller fixes, tile layers with plain-array data and embedded tilesets. The loader checks all
// of it, so code reading a loaded map can index its layers without further tests.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace eg {

/// One tileset embedded in a map. Its tiles are gids firstGid … firstGid + tileCount − 1.
struct TiledTileset {
  std::string name;
  std::uint32_t firstGid = 1;
  std::uint32_t tileCount = 0;
  /// The tileset image as written in the file (relative to the map); empty when it has none.
  std::string image;
  /// Local tile id → the tile's type (Tiled's "type", called "class" in Tiled 1.9), where set.
  std::map<std::uint32_t, std::string> tileTypes;
};

/// One tile layer. Cells are in Tiled's order: index = y * width + x, with y = 0 the TOP row.
/// A gid of 0 is an empty cell.
struct TiledLayer {
  std::string name;
  std::vector<std::uint32_t> gids;
};

/// What the caller expects of a map; anything else is a load error.
struct TiledMapRules {
  int width = 0;   ///< in tiles
  int height = 0;  ///< in tiles
  /// The tile layers the map must have: each exactly once, and no other layer.
  std::vector<std::string> layerNames;
};

/// A loaded, checked map. Owns its layers and tilesets by value.
class TiledMap {
 public:
  int width = 0;                   ///< in tiles
  int height = 0;                  ///< in tiles
  int tileWidth = 0;               ///< in editor pixels
  int tileHeight = 0;              ///< in editor pixels
  std::vector<TiledLayer> layers;  ///< in file order, which is drawing order
  std::vector<TiledTileset> tilesets;

  /// The layer of that name, or nullptr.
  [[nodiscard]] const TiledLayer* FindLayer(std::string_view name) const;
  /// The type of the tile a gid shows; "" for gid 0, an untyped tile or an unknown gid.
  [[nodiscard]] std::string_view TileType(std::uint32_t gid) const;

  /// Reads and checks the file at `path`; error texts begin with the path.
  [[nodiscard]] static Result<TiledMap> Load(const std::filesystem::path& path,
                                             const TiledMapRules& rules);
  /// Checks `text` as the contents of a map file; error texts begin with `sourceName`.
  ///
  /// Gids with Tiled's flip or rotation flags (the four top bits) are rejected rather than masked:
  /// the game draws tiles only upright, so a flipped tile would silently look different in the
  /// editor and in the game.
  [[nodiscard]] static Result<TiledMap> Parse(std::string_view text, std::string_view sourceName,
                                              const TiledMapRules& rules);
};

}  // namespace eg
