#pragma once
// One level-select button as the content authors it: the recipe that builds the widget (a
// button with an IdLevel, tagged "LevelPanel", its first child the number label and its second
// the lock) and the look a copy gets when it is built. The unlock step changes the look; copies
// already built keep theirs.

#include <cstdint>

#include "engine/Math.h"
#include "engine/TemplateRegistry.h"

struct LevelButtonTemplate {
  eg::Template recipe;
  /// The level the button starts; matched against the passed-levels record.
  int32_t id_Level = 0;
  // The look, as authored: locked. Unlocking makes it usable, the label white and the lock
  // hidden; nothing locks it again while the game runs.
  bool interactable = false;
  eg::Color labelColor{0.45f, 0.45f, 0.5f, 1};
  bool lockActive = true;
};
