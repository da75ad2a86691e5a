#pragma once
// The game's single scene: every object it starts with and every template it can copy.

namespace eg {
class Scene;
}

/// Registers the templates and creates the start-up objects of the game scene.
void BuildGameScene(eg::Scene& scene);
