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

void BuildTitle(UiBuilder& ui, eg::GameObject& canvas, UIController& c);
/// Registers "LevelButton_1" to "LevelButton_99" and lists them in the level controller; the
/// first is authored usable, the others locked.
void RegisterLevelButtons(eg::Scene& scene, LevelController& lc);

}  // namespace content
