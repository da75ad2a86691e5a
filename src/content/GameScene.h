#pragma once
// The game's single scene: every object it starts with and every template it can copy.

#include <filesystem>

namespace eg {
class Scene;
}
class BounusController;
class GameController;
class LevelController;
class UIController;

namespace content {

/// The controllers among the start-up objects, for code that wires more onto them. The
/// scene owns them all.
struct GameSceneParts {
  GameController& game;
  LevelController& level;
  UIController& screens;
  BounusController& bonus;
};

/// Names the physics layers and registers every template of the game scene: levels,
/// furniture, effects, tanks and projectiles, crates. The level maps are read from
/// `assetDir`/levels when a level is first placed, not here, so a missing folder only shows
/// then (logged; the level plays as an open field). Registering twice replaces the recipes.
void RegisterGameTemplates(eg::Scene& scene, const std::filesystem::path& assetDir);
/// Creates the start-up objects of the game scene: data, sounds, services, camera and the
/// game, level, screen and bonus controllers; the services read their files from
/// `assetDir`. Templates are registered before. Also installs the art atlas as the toolkit's
/// sprite-size lookup and adds the local service backends the app did not install. The
/// scene owns every object; the parts returned are valid while their objects live.
GameSceneParts AddGameObjects(eg::Scene& scene, const std::filesystem::path& assetDir);

/// Both of the above: the whole game scene.
void BuildGameScene(eg::Scene& scene, const std::filesystem::path& assetDir);

}  // namespace content
