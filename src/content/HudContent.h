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

/// Builds "UIE - ControlllerButtons" under `canvas` and wires its widgets into `ui` and the
/// joystick's parts into `gc`.
void BuildHud(UiBuilder& ui, eg::GameObject& canvas, UIController& c, GameController& gc);

}  // namespace content
