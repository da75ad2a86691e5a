#pragma once
// Named recipes that build object trees. The content registers them; Scene::Instantiate makes
// copies named "<template>(Clone)".

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eg {

class GameObject;

/// A reference to a template by name, as content fields hold it.
struct Template {
  std::string name;
  [[nodiscard]] bool empty() const { return name.empty(); }
};

class TemplateRegistry {
 public:
  /// Fills the freshly made root (already named) with components and children.
  using Builder = std::function<void(GameObject& root)>;

  /// Registers or replaces a template.
  void Register(std::string name, Builder builder);
  [[nodiscard]] const Builder* Find(std::string_view name) const;
  [[nodiscard]] bool Has(std::string_view name) const { return Find(name) != nullptr; }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace eg
