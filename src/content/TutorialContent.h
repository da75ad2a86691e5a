#pragma once
// The "TutorialUI" element: two pictures a page, the power-up's picture and name, the page
// number, paging and closing.

namespace eg {
class GameObject;
}
class UIController;

namespace content {

class UiBuilder;

/// Builds "UIE - TutorialUI" (inactive) and fills `c`'s picture lists: 12 tutorial pictures
/// ("tutorial_0" …), two a page, and the six power-up pictures in crate order.
void BuildTutorial(UiBuilder& ui, eg::GameObject& canvas, UIController& c);

}  // namespace content
