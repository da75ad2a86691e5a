#pragma once
// The one seeded random generator. Its own arithmetic (xoshiro128**), so a seed gives the
// same numbers on every compiler and standard library.

#include <cstdint>

namespace eg {

class Random {
 public:
  explicit Random(uint32_t seed = 1) { InitState(seed); }

  void InitState(uint32_t seed);
  /// A float uniform in [0, 1], both ends included.
  [[nodiscard]] float Value();
  /// A float uniform between the two bounds, both included.
  [[nodiscard]] float Range(float min, float max);
  /// An integer uniform from `min` included to `max` excluded; `min` when the range is empty.
  [[nodiscard]] int Range(int min, int max);

 private:
  uint32_t Next();
  uint32_t s_[4];
};

}  // namespace eg
