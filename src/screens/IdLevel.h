#pragma once
// The level a level-select button starts.

#include <cstdint>

#include "engine/Component.h"

class IdLevel : public eg::Component {
 public:
  int32_t id_Level = 0;

  /// The button's click: chooses this level and plays it.
  void ClickThisLevel() const;
};
