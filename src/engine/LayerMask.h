#pragma once
// A set of physics layers (bit i = layer i), as line casts and collision setups take it.

#include <cstdint>

namespace eg {

struct LayerMask {
  std::uint32_t value = 0;

  /// Whether `layer` (0 … 31) is in the set; any other index is not.
  [[nodiscard]] constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
  }
  [[nodiscard]] static constexpr LayerMask Everything() { return {~0u}; }
  /// The set of one layer; empty for an index outside 0 … 31.
  [[nodiscard]] static constexpr LayerMask Of(int layer) {
    return {layer >= 0 && layer < 32 ? 1u << layer : 0u};
  }
  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace eg
