#pragma once
// The game's single scene: every object it starts with and every template it can copy.

#include <filesystem>

namespace eg {
class Scene;
}

/// Registers the templates and creates the start-up objects of the game scene. The level maps
/// are read from `assetDir`/levels.
void BuildGameScene(eg::Scene& scene, const std::filesystem::path& assetDir);
