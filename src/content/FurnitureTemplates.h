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

/// Registers "WallSide", "Background_0" … "Background_3", "Base" and "BaseProtector".
void RegisterFurnitureTemplates(eg::Scene& scene);

}  // namespace content
