#pragma once
// Finds a widget by the name a script uses for it: a field of the screen controller
// ("btnStart", "btnNextLevel"), "level:N" for the built level button that starts level N, or
// the name of an active scene object ("FireButton").

#include <string_view>
#include <vector>

namespace eg {
class GameObject;
class Scene;
}  // namespace eg

/// The widget's object, or nullptr when the name finds none. A controller field is found
/// even while its object is inactive: a pointer may still land where it would be.
[[nodiscard]] eg::GameObject* FindWidget(const eg::Scene& scene, std::string_view name);

/// Every controller field name FindWidget knows, for messages and tests.
[[nodiscard]] std::vector<std::string_view> WidgetFieldNames();
