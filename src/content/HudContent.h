#pragma once
// The battle screen's canvas part: the two side-panel areas with their panels (HUD texts and
// controls), the smoke where the panels land, and the world markers at the field's edges.

namespace eg {
class GameObject;
}
class GameController;
class UIController;

namespace content {

class UiBuilder;

/// Builds "UIE - ControlllerButtons" under `canvas` and wires its widgets into `c` and the
/// joystick's parts into `gc`. The element starts not interactable and its panels off-screen
/// (±880 canvas units); the level start brings them in. Also creates the world markers
/// "FieldEdgeLeft" and "FieldEdgeRight" at x = ∓5.2, which the panel areas are fitted to.
/// The scene owns every object; `ui` only builds.
void BuildHud(UiBuilder& ui, eg::GameObject& canvas, UIController& c, GameController& gc);

}  // namespace content
