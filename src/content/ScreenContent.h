#pragma once
// The screen canvas: the battle HUD and its control panels, the battle controls, the warnings,
// the game-over banner, the score tally, the curtains and the blocking layer, all wired into
// the screen controller.

namespace eg {
class Scene;
}
class GameController;

/// Creates the canvas and the UIController that holds its widgets; the joystick's images go to
/// the game controller too.
void AddScreens(eg::Scene& scene, GameController& gc);
