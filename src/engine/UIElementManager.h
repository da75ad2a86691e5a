#pragma once
// Shows and hides the named UI elements of the scene. The element "Total" is the object named
// "UIE - Total" (found anywhere in the scene, active or not); a UIElement component on it
// tells how it comes and goes. Every call writes a trace record: "ui.show" with "name" and
// "category", "ui.hide" with "name".

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Object.h"
#include "engine/SceneSystem.h"
#include "engine/Tween.h"

namespace eg {

class GameObject;
class Scene;

class UIElementManager : public SceneSystem {
 public:
  explicit UIElementManager(Scene& scene) : scene_(scene) {}

  /// The scene's manager, added when it has none.
  static UIElementManager& Of(Scene& scene);
  /// The object name of an element: "UIE - " + name.
  [[nodiscard]] static std::string ObjectName(std::string_view element);

  /// Activates the element's object and plays its show animation (an element being hidden
  /// turns back; one already shown stays as it is). An unknown name is logged.
  void ShowUIElement(std::string_view name, std::string_view category);
  /// Plays the hide animation and deactivates the object at its end; on its way out it takes
  /// no pointer, so a fading overlay lets presses through to what it uncovers. An element that
  /// is not shown stays hidden. An unknown name is logged.
  void HideUIElement(std::string_view name);
  /// Active and not on its way out.
  [[nodiscard]] bool IsVisible(std::string_view name);
  /// The element's object, active or not, or nullptr.
  [[nodiscard]] GameObject* FindElement(std::string_view name);

 private:
  struct Element {
    Ref<GameObject> object;
    Tween animation;
    bool hiding = false;
    bool homeKnown = false;
    Vector3 homeScale;
    /// Whether its canvas group takes the pointer when shown, as authored.
    bool homeBlocks = true;
  };
  Element* Lookup(std::string_view name);

  // Looked up by a name view several times a frame, so hashed rather than compared.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  Scene& scene_;
  // Node-based: an element's address stays while others are added.
  std::unordered_map<std::string, Element, NameHash, std::equal_to<>> elements_;
};

}  // namespace eg
