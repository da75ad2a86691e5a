#pragma once
// Where text sits in its box: the row (upper, middle, lower) and the column (left, centre,
// right). Shared by world text and UI text.

#include <cstdint>

namespace eg {

enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace eg
