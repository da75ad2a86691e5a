#pragma once
// The player tank, the four enemy kinds and the projectiles.

namespace eg {
class Scene;
}

namespace content {

/// The values a designer tunes, in one place.
struct TankTuning {
  /// World units per physics step (2.5 units a second).
  static constexpr float playerSpeed = 0.05f;
  /// World units per second, by kind.
  /// The quick second kind makes up for its light armour; the heavy fourth crawls.
  static constexpr float enemySpeed[4] = {2.0f, 3.0f, 2.0f, 1.5f};
  /// Hit points by kind; a level-1 shot takes one, and a full bar is six.
  static constexpr int enemyHitPoints[4] = {1, 2, 3, 6};
  /// World units per second.
  static constexpr int playerBulletSpeed = 9;
  static constexpr int enemyBulletSpeed = 6;
  /// Box of a tank: a little under the 0.8 corridors, so tanks slip into them.
  static constexpr float tankSize = 0.72f;
  /// Box of a projectile, world units.
  static constexpr float shellSize = 0.16f;
};

/// Registers "Player", "Enemy_1" … "Enemy_4", "Bullet", "Bullet2", "Bullet3" and "EnemyBullet".
/// The tanks' children come in the order PlayerController and Enemy document; the sprites
/// start transparent and are faded in by whoever releases the tank. Projectiles are tagged
/// with their template name and launch along their up axis. The recipes name effect
/// templates ("Explosion_Big", "MuzzleFlash", "BrickDebris" …) registered by the effects.
void RegisterTankTemplates(eg::Scene& scene);

}  // namespace content
