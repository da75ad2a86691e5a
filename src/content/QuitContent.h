#pragma once
// The small panel that asks whether to quit, over the title.

namespace eg {
class GameObject;
}
class UIController;

namespace content {

class UiBuilder;

/// Builds "UIE - QuitUI" (inactive): a dimmed screen and a panel asking "QUIT?" with a YES and
/// a NO button, and wires them into `c`.
void BuildQuitPanel(UiBuilder& ui, eg::GameObject& canvas, UIController& c);

}  // namespace content
