#pragma once
// The screen canvas: the battle HUD and its control panels, the title and level select, the
// warnings, the game-over banner, the score tally, the curtains, the pause and settings panel,
// the tutorial and the blocking layer, all wired into the screen controller. Back to front in
// that order.

namespace eg {
class Scene;
}
class GameController;

namespace content {

/// Creates the canvas, the pointer's event system (unless the scene has one) and the
/// UIController that holds the widgets; the joystick's images go to the game controller too.
/// Registers the level-button templates when the scene already has its LevelController, so
/// call it after that controller is made. The scene owns everything.
void AddScreens(eg::Scene& scene, GameController& gc);

}  // namespace content
