/*
 * Expands a 32-bit seed into four words of state and steps them to draw numbers. InitState must
 * fill the state before Next is called, which the constructor sees to. Value and both Range
 * overloads take their randomness from Next, so every draw shifts the ones that follow.
 */
#include "engine/Random.h"

namespace eg {
namespace {

uint32_t Rotl(uint32_t x, int k) {
  // Needs k from 1 to 31, since a shift by 32 is undefined.
  return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(uint32_t seed) {
  uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    uint64_t v = SplitMix(x);
    s_[i] = static_cast<uint32_t>(v);
    s_[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

uint32_t Random::Next() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits map onto floats exactly, and dividing by 2^24 - 1 reaches 1 itself.
  return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  // An empty range returns without a draw, so the sequence does not advance.
  if (max <= min) return min;
  // Widened first, because max - min can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales the draw instead of taking a remainder: with a span of 6, a draw of 0x80000000 gives 3.
  uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(pick));
}

}  // namespace eg
