#pragma once
// The level design: how many tanks of each kind every level holds, and the spawn timer of
// each kind.

#include <array>
#include <optional>

struct EnemyWave {
  /// Tanks of kind 1 to 4 (index 0 is kind 1, the light tank "Enemy_1").
  std::array<int, 4> counts{};
  [[nodiscard]] int total() const { return counts[0] + counts[1] + counts[2] + counts[3]; }
};

/// The bounds of a spawn timer's two draws, seconds, both bounds included.
struct SpawnTiming {
  float firstMin, firstMax;
  float intervalMin, intervalMax;
};

class EnemyWaveTable {
 public:
  /// The row of a level 1 to 99; nothing for any other number.
  [[nodiscard]] static std::optional<EnemyWave> ForLevel(int level);
  /// The timer of `kind` (1 to 4) in `level`: the first release after firstMin..firstMax
  /// seconds, then one every intervalMin..intervalMax (each drawn once per level). Any other
  /// kind gets kind 4's timer.
  [[nodiscard]] static SpawnTiming Timing(int kind, int level);
};
