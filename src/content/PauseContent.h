#pragma once
// The "Pause" element: the panel that is the pause panel in a battle and the settings panel
// on the title, with the sound, vibration and sensitivity settings.

namespace eg {
class GameObject;
}
class UIController;

namespace content {

class UiBuilder;

void BuildPausePanel(UiBuilder& ui, eg::GameObject& canvas, UIController& c);

}  // namespace content
