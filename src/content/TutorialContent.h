#pragma once
// The "TutorialUI" element: two pictures a page, the power-up's picture and name, the page
// number, paging and closing.

namespace eg {
class GameObject;
}
class UIController;

namespace content {

class UiBuilder;

void BuildTutorial(UiBuilder& ui, eg::GameObject& canvas, UIController& c);

}  // namespace content
