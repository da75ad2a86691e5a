/*
 * Registers the recipes for the parts that stand in a level besides its map. The walls and the
 * ring are built as children of an otherwise bare root, while the base and the grounds put their
 * parts on the root itself. The base sets its own position, but the ring's offsets are local, so
 * its root has to be placed on the base's centre.
 */
#include "content/FurnitureTemplates.h"

#include "battlefield/Base.h"
#include "battlefield/BaseProtector.h"
#include "content/ContentKit.h"
#include "content/PhysicsSetup.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace content {

namespace {

void BuildWalls(eg::GameObject& root) {
  // The field is [-4.8, 4.8] on both axes; the walls close it just outside.
  for (float x : {-5.0f, 5.0f}) {
    eg::GameObject& wall = Child(root, x < 0 ? "WallLeft" : "WallRight", {x, 0});
    wall.tag = "Wall";
    Sprite(wall, "wall_side", SortOrder::Tiles);
    // A box 0.4 wide centred at 5.0 spans 4.8 to 5.2, so its inner face lies exactly on the
    // field's edge.
    Box(wall, {0.4f, 10.0f}, GameLayers::Wall);
  }
  for (float y : {-5.0f, 5.0f}) {
    eg::GameObject& wall = Child(root, y < 0 ? "WallBottom" : "WallTop", {0, y});
    wall.tag = "Wall";
    // The width of 10.4 reaches from -5.2 to 5.2 and so covers the corners. These two walls have
    // no sprite and only block.
    Box(wall, {10.4f, 0.4f}, GameLayers::Wall);
  }
}

void BuildBase(eg::GameObject& root) {
  root.transform().SetPosition(kBasePosition);
  Sprite(root, "base_eagle", SortOrder::Base);
  Box(root, {0.8f, 0.8f}, GameLayers::Base);
  auto& base = root.AddComponent<Base>();
  base.baseExplode = {"BaseExplode"};
  base.ruin = "base_eagle_destroyed";
}

// The eight cells around the base: columns 10 and 13 of rows 0-2, columns 11-12 of row 2,
// relative to the base's centre.
constexpr eg::Vector2 kRingCells[] = {{-0.6f, -0.2f}, {-0.6f, 0.2f}, {-0.6f, 0.6f}, {-0.2f, 0.6f},
                                      {0.2f, 0.6f},   {0.6f, 0.6f},  {0.6f, 0.2f},  {0.6f, -0.2f}};

// With the root at (0, -4.4) the first offset gives (-0.6, -4.6). Measured from the field's corner
// in cells of 0.4 that is 10.5 and 0.5, the middle of column 10, row 0.
void BuildRing(eg::GameObject& root) {
  int i = 0;
  for (eg::Vector2 cell : kRingCells) {
    eg::GameObject& piece = Child(root, "Piece" + std::to_string(i++), cell);
    piece.tag = "Base_Protector";
    Sprite(piece, "base_ring_brick", SortOrder::Base);
    Box(piece, {0.4f, 0.4f}, GameLayers::Brick);
    piece.AddComponent<BaseProtector>();
  }
}

}  // namespace

void RegisterFurnitureTemplates(eg::Scene& scene) {
  scene.templates.Register("WallSide", BuildWalls);
  for (int i = 0; i < 4; ++i)
    scene.templates.Register("Background_" + std::to_string(i), [i](eg::GameObject& root) {
      Sprite(root, "background_" + std::to_string(i), SortOrder::Background);
    });
  scene.templates.Register("Base", BuildBase);
  scene.templates.Register("BaseProtector", BuildRing);
}

}  // namespace content
