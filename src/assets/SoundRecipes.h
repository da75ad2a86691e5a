#pragma once
// How each named sound is composed: its voices and notes.

#include <span>
#include <string_view>

#include "assets/Tune.h"

namespace content {

/// One sound of the game.
struct SoundRecipe {
  std::string_view name;  ///< the name the game plays it by
  Tune (*build)();        ///< writes its tune
  bool loop;              ///< repeats until stopped
};

/// Every sound of the game, in a fixed order.
[[nodiscard]] std::span<const SoundRecipe> SoundRecipes();

}  // namespace content
