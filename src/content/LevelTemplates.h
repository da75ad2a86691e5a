#pragma once
// The 50 level maps as templates "Level_1" … "Level_50": an object with one tile layer
// child per kind of tile ("Brick", "Steel", "Water", "Forest", each tagged with its name) and,
// on a map with one, the second player's way (SecondPlayerWay), built from
// assets/levels/<n>.tmj when first placed. A map is read once and kept for later copies.

#include <filesystem>
#include <string>

namespace eg {
class Scene;
}

namespace content {

/// Tile ids on the layers, one per kind.
struct TileIds {
  static constexpr unsigned Brick = 1;
  static constexpr unsigned Steel = 2;
  static constexpr unsigned Water = 3;
  static constexpr unsigned Forest = 4;
};

/// The template name of map `number`: "Level_<number>". Not checked against the map count.
[[nodiscard]] std::string LevelTemplateName(int number);

/// Registers the 50 map templates. A map that cannot be read is logged when it is placed and
/// gives an open field, so the level still plays.
void RegisterLevelTemplates(eg::Scene& scene, const std::filesystem::path& assetDir);

}  // namespace content
