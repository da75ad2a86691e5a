#pragma once
// The level a level-select button starts. A component on each level button; the button's click
// calls ClickThisLevel.

#include <cstdint>

#include "engine/Component.h"

class IdLevel : public eg::Component {
 public:
  /// 1 to 99; also the number matched against the passed-levels record.
  int32_t id_Level = 0;

  /// The button's click: chooses this level and plays it. Does nothing without a screen
  /// controller.
  void ClickThisLevel() const;
};
