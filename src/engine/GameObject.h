#pragma once
// One object of the scene: name, tag, active flag, transform and components. The scene owns
// it (Scene::CreateObject, Scene::Instantiate) and deletes it at the end of the step in which
// it was destroyed.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tag.h"
#include "engine/Transform.h"

namespace eg {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  Tag tag;
  /// Physics layer index (see the physics world's layer names).
  int layer = 0;

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }

  [[nodiscard]] bool activeSelf() const { return active_; }
  /// Active itself and all its ancestors.
  [[nodiscard]] bool activeInHierarchy() const {
    return activeVersion_ == *activationVersion_ ? activeInHierarchy_ : FindActiveInHierarchy();
  }
  /// Activation runs the enable hooks (and the creation hooks of components never yet awake);
  /// deactivation runs the disable hooks and stops the routines of its behaviours.
  void SetActive(bool active);
  [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
  /// Destroy was called on it or an ancestor; it still exists until the end of the step.
  [[nodiscard]] bool destroying() const { return destroying_; }

  /// Adds a component; its creation hook runs at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    Attach(std::move(owned));
    return c;
  }

  /// The first component of type T (or derived), or nullptr.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    // Answers are kept until the components change: a type test per component costs a walk
    // of the class tree, and hooks and drawing ask the same questions every frame.
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_.push_back({type, found});
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Searches this object, then its descendants depth first.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  [[nodiscard]] bool FindActiveInHierarchy() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  struct Lookup {
    const std::type_info* type;
    void* found;  // the T* GetComponent<T> gave
  };

  Scene* scene_;
  Transform transform_;
  mutable std::vector<Lookup> lookups_;  // emptied whenever components_ changes
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroying_ = false;
  bool surviveLoad_ = false;
  // activeInHierarchy as of the scene's activation version: the hooks loops ask it of every
  // behaviour on every step.
  const unsigned* activationVersion_;
  mutable bool activeInHierarchy_ = false;
  mutable unsigned activeVersion_ = ~0u;
};

}  // namespace eg
