#pragma once
// The furniture of every level: side walls, the four grounds, the eagle base and its ring.

#include "engine/Math.h"

namespace eg {
class Scene;
}

namespace content {

/// Where the base stands (its 2 x 2 cells at columns 11-12 of rows 0-1), and the centre the
/// ring's pieces are laid out around.
inline constexpr eg::Vector3 kBasePosition{0, -4.4f, 0};

/// Registers "WallSide" (the four walls around the field, tag "Wall"), "Background_0" …
/// "Background_3", "Base" (the eagle, on the base layer) and "BaseProtector" (the eight ring
/// pieces, tag "Base_Protector", brick layer, laid out around the copy's position:
/// kBasePosition where the game places it).
void RegisterFurnitureTemplates(eg::Scene& scene);

}  // namespace content
