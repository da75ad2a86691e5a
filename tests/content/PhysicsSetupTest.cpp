#include "content/PhysicsSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

// Which of the battle's layers touch, as the game sets them up. Tanks stop at walls, water,
// the base and each other; shots fly over water, pass through their own side's tanks and
// cancel head on; only the player's tank picks up crates. Written out here rather than read
// from the setup, so that a change to the game's matrix shows as a change to this table.
TEST(PhysicsSetup, CollisionMatrix) {
  const std::vector<std::string_view> layers = {"Player", "Enemy", "PlayerBullet", "EnemyBullet",
                                                "Brick",  "Steel", "Water",        "Wall",
                                                "Base",   "Item"};
  // One row per layer above, one column per layer in the same order; x: they touch.
  const std::vector<std::string_view> touches = {
      // P E p e B S W w b I
      "x x . x x x x x x x",  // Player
      "x x x . x x x x x .",  // Enemy
      ". x . x x x . x x .",  // PlayerBullet
      "x . x . x x . x x .",  // EnemyBullet
      "x x x x . . . . . .",  // Brick
      "x x x x . . . . . .",  // Steel
      "x x . . . . . . . .",  // Water
      "x x x x . . . . . .",  // Wall
      "x x x x . . . . . .",  // Base
      "x . . . . . . . . .",  // Item
  };
  eg::Scene scene;
  content::ConfigurePhysics(scene);
  const eg::PhysicsLayers& world = eg::PhysicsWorld::Of(scene).layers();
  ASSERT_EQ(touches.size(), layers.size());
  for (size_t a = 0; a < layers.size(); ++a) {
    const int la = world.NameToLayer(layers[a]);
    ASSERT_GE(la, 0) << layers[a];
    for (size_t b = 0; b < layers.size(); ++b) {
      const bool expected = touches[a][2 * b] == 'x';
      EXPECT_EQ(world.Collide(la, world.NameToLayer(layers[b])), expected)
          << layers[a] << " and " << layers[b];
    }
  }
}
