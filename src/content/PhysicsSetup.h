#pragma once
// The battle's physics layers and which of them touch.

namespace eg {
class Scene;
}

namespace content {

/// Layer indices of the battle's objects.
struct GameLayers {
  static constexpr int Default = 0;
  static constexpr int Player = 8;
  static constexpr int Enemy = 9;
  static constexpr int PlayerBullet = 10;
  static constexpr int EnemyBullet = 11;
  static constexpr int Brick = 12;
  static constexpr int Steel = 13;
  /// Stops tanks; projectiles fly over it.
  static constexpr int Water = 14;
  static constexpr int Wall = 15;
  static constexpr int Base = 16;
  static constexpr int Item = 17;
  /// The second player's tank and shells: each side's shells stop at the other's tank.
  static constexpr int Player2 = 18;
  static constexpr int Player2Bullet = 19;
};

/// Names the layers and sets the collision matrix of the scene's physics world: tanks meet
/// tanks, brick, steel, water, walls and the base; projectiles meet the solid layers, the
/// other side's tanks and each other (never their own side's tanks, never water); items
/// meet only the player. Every other pair of these layers stays apart; the default layer
/// keeps the engine's matrix.
void ConfigurePhysics(eg::Scene& scene);

}  // namespace content
