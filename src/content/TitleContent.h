#pragma once
// The "Start" element: the title (background, intro, logo and buttons) and the level select
// (title, the panel the level buttons are built on, page buttons, back button), and the
// 99 level-button templates.

namespace eg {
class GameObject;
class Scene;
}  // namespace eg
class LevelController;
class UIController;

namespace content {

class UiBuilder;

/// Builds "UIE - Start" (active, fading both ways) and wires its widgets into `c`. The title
/// buttons start at a fifth of their size and the corner buttons hidden, for the entrance to
/// bring in; the level panel waits below the screen at y = -600.
void BuildTitle(UiBuilder& ui, eg::GameObject& canvas, UIController& c);
/// Registers "LevelButton_1" to "LevelButton_99" and lists them in the level controller
/// (replacing its list); the first is authored usable, the others locked. A copy's click
/// starts its level through its IdLevel while the copy exists.
void RegisterLevelButtons(eg::Scene& scene, LevelController& lc);

}  // namespace content
