#pragma once
// The "Pause" element: the panel that is the pause panel in a battle and the settings panel
// on the title, with the sound, vibration and sensitivity settings.

namespace eg {
class GameObject;
}
class UIController;

namespace content {

class UiBuilder;

/// Builds "UIE - Pause" (inactive, fading out on hide) with its dim layer and the panel
/// "PnSetting" parked at y = 601 canvas units, and wires the switches, the sensitivity
/// buttons and the back, home and resume buttons into `c`. The sound and vibration "on"
/// buttons start hidden: the stored settings pick the shown one at start-up.
void BuildPausePanel(UiBuilder& ui, eg::GameObject& canvas, UIController& c);

}  // namespace content
