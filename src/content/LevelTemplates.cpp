/*
 * Registers one template per map, whose recipe builds the level when a copy is placed. The recipes
 * share one cache, so a map is read at its first use and reused afterwards. Building gives each
 * kind of cell a tile layer of its own and, where the map marks cells for player 2's way, adds a
 * component that lists them.
 */
#include "content/LevelTemplates.h"

#include <map>
#include <memory>

#include "assets/LevelMap.h"
#include "battlefield/LevelCount.h"
#include "content/ContentKit.h"
#include "content/PhysicsSetup.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TileLayer.h"
#include "game/SecondPlayerWay.h"

namespace content {

namespace {

struct LayerKind {
  const char* name;
  CellKind kind;
  unsigned tile;
  int physicsLayer;
  bool solid;
};

constexpr LayerKind kLayers[] = {
    {"Brick", CellKind::Brick, TileIds::Brick, GameLayers::Brick, true},
    {"Steel", CellKind::Steel, TileIds::Steel, GameLayers::Steel, true},
    {"Water", CellKind::Water, TileIds::Water, GameLayers::Water, true},
    {"Forest", CellKind::Forest, TileIds::Forest, GameLayers::Default, false},
};

// Maps read once and kept: a level is rebuilt on every restart.
class MapCache {
 public:
  explicit MapCache(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

  // The reference stays valid as the cache grows, since a std::map never moves its entries. A
  // failed load is kept too, as an empty map, so the warning comes once and the file is not tried
  // again while this cache lives.
  const LevelMap& Get(int number) {
    auto it = maps_.find(number);
    if (it != maps_.end()) return it->second;
    auto loaded = LevelMap::Load(assetDir_, number);
    if (!loaded) eg::Warn("Level map: " + loaded.error() + "; playing an open field instead");
    return maps_.emplace(number, loaded ? loaded.value() : LevelMap{}).first->second;
  }

 private:
  std::filesystem::path assetDir_;
  std::map<int, LevelMap> maps_;
};

// Makes all four layers even if the map has no cell of some kind, so a lookup by tag finds an
// empty layer rather than none.
void BuildLevel(eg::GameObject& root, const LevelMap& map) {
  eg::Scene& scene = root.scene();
  for (const LayerKind& k : kLayers) {
    eg::GameObject& layerObject = scene.CreateObject(k.name, &root.transform());
    layerObject.tag = k.name;  // projectiles look the layers up by the tags "Brick" and "Steel"
    layerObject.layer = k.physicsLayer;
    auto& layer = layerObject.AddComponent<eg::TileLayer>();
    layer.SetSolid(k.solid);
    // Tile id to sprite; water names no frame, so it plays its frames.
    layer.tileSprites = {"", "tile_brick", "tile_steel", "tile_water", "tile_forest"};
    layer.sortingOrder = k.kind == CellKind::Forest ? SortOrder::Forest : SortOrder::Tiles;
    for (int row = 0; row < LevelMap::kRows; ++row)
      for (int col = 0; col < LevelMap::kColumns; ++col)
        if (map.At(col, row) == k.kind) layer.SetTile(col, row, k.tile);
  }
  // A map without marked cells gets no SecondPlayerWay component at all, rather than one with an
  // empty list.
  if (!map.HasSecondPlayerWay()) return;
  auto& way = root.AddComponent<SecondPlayerWay>();
  for (int row = 0; row < LevelMap::kRows; ++row)
    for (int col = 0; col < LevelMap::kColumns; ++col)
      if (map.IsSecondPlayerWay(col, row)) way.cells.push_back({col, row});
}

}  // namespace

// The level controller's list is built with this same function, so the registered and the
// requested names can't drift apart.
std::string LevelTemplateName(int number) {
  return "Level_" + std::to_string(number);
}

// The map files and the game count their maps apart, since neither sees the other.
static_assert(LevelMap::kMapCount == kMapCount);

void RegisterLevelTemplates(eg::Scene& scene, const std::filesystem::path& assetDir) {
  // The recipes capture the shared pointer by value, so the cache outlives this function for as
  // long as one of them exists. Registering again starts a fresh cache, and the files are read
  // anew.
  auto cache = std::make_shared<MapCache>(assetDir);
  for (int n = 1; n <= LevelMap::kMapCount; ++n)
    scene.templates.Register(LevelTemplateName(n),
                             [cache, n](eg::GameObject& root) { BuildLevel(root, cache->Get(n)); });
}

}  // namespace content
