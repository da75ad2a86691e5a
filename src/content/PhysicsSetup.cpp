#include "content/PhysicsSetup.h"

#include <utility>

#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

namespace content {

void ConfigurePhysics(eg::Scene& scene) {
  eg::PhysicsWorld& world = eg::PhysicsWorld::Of(scene);
  const std::pair<int, const char*> names[] = {
      {GameLayers::Player, "Player"},
      {GameLayers::Enemy, "Enemy"},
      {GameLayers::PlayerBullet, "PlayerBullet"},
      {GameLayers::EnemyBullet, "EnemyBullet"},
      {GameLayers::Brick, "Brick"},
      {GameLayers::Steel, "Steel"},
      {GameLayers::Water, "Water"},
      {GameLayers::Wall, "Wall"},
      {GameLayers::Base, "Base"},
      {GameLayers::Item, "Item"},
      {GameLayers::Player2, "Player2"},
      {GameLayers::Player2Bullet, "Player2Bullet"},
  };
  for (auto [layer, name] : names) world.SetLayerName(layer, name);

  // Start from nothing touching, then list the pairs that do.
  for (auto [a, na] : names)
    for (auto [b, nb] : names) world.SetLayerCollision(a, b, false);
  const int tanks[] = {GameLayers::Player, GameLayers::Enemy, GameLayers::Player2};
  const int bullets[] = {GameLayers::PlayerBullet, GameLayers::EnemyBullet,
                         GameLayers::Player2Bullet};
  const int solids[] = {GameLayers::Brick, GameLayers::Steel, GameLayers::Wall, GameLayers::Base};
  for (int t : tanks) {
    for (int s : solids) world.SetLayerCollision(t, s, true);
    world.SetLayerCollision(t, GameLayers::Water, true);
    for (int u : tanks) world.SetLayerCollision(t, u, true);
  }
  // A side's shots pass through its own tanks.
  world.SetLayerCollision(GameLayers::Player, GameLayers::EnemyBullet, true);
  world.SetLayerCollision(GameLayers::Enemy, GameLayers::PlayerBullet, true);
  for (int b : bullets)
    for (int s : solids) world.SetLayerCollision(b, s, true);
  // Shots meet head on and cancel each other.
  world.SetLayerCollision(GameLayers::PlayerBullet, GameLayers::EnemyBullet, true);
  world.SetLayerCollision(GameLayers::Item, GameLayers::Player, true);
  // The second player's shells hit what the first one's do; each player's shells stop at the
  // other player's tank (its contact handler takes no harm from them).
  world.SetLayerCollision(GameLayers::Player2, GameLayers::EnemyBullet, true);
  world.SetLayerCollision(GameLayers::Enemy, GameLayers::Player2Bullet, true);
  world.SetLayerCollision(GameLayers::Player2Bullet, GameLayers::EnemyBullet, true);
  world.SetLayerCollision(GameLayers::Item, GameLayers::Player2, true);
  world.SetLayerCollision(GameLayers::Player, GameLayers::Player2Bullet, true);
  world.SetLayerCollision(GameLayers::Player2, GameLayers::PlayerBullet, true);
}

}  // namespace content
