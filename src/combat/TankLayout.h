#pragma once
// Which child of a tank object is which. The tank templates build the children in this order,
// and the game reaches them by index.

#include <array>

/// The player's tank: a body for each bullet level, of which only the current one is active
/// and turns, the shield visual and the sprite faded in when the tank is placed.
struct PlayerTankLayout {
  static constexpr int kBulletLevels = 3;
  /// The child holding the body of each bullet level, by level - 1.
  static constexpr std::array<int, kBulletLevels> kBodies = {0, 3, 4};
  static constexpr int kShield = 1;
  static constexpr int kPlacement = 2;
  static constexpr int kChildCount = 5;

  /// The child holding the body of `bulletLevel` (1 to 3); -1 for any other level.
  [[nodiscard]] static constexpr int BodyChild(int bulletLevel) {
    return bulletLevel >= 1 && bulletLevel <= kBulletLevels ? kBodies[bulletLevel - 1] : -1;
  }
};

/// An enemy tank: the body sprite, the health bar, the glow that marks a bonus tank and the
/// gun. The health bar holds its frame, and the frame holds the fill.
struct EnemyTankLayout {
  static constexpr int kBody = 0;
  static constexpr int kHealthBar = 1;
  static constexpr int kGlow = 2;
  static constexpr int kGun = 3;
  /// Child of the health bar.
  static constexpr int kHealthBarFrame = 0;
  /// Child of the frame.
  static constexpr int kHealthBarFill = 0;
};
