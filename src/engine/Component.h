#pragma once
// A part of a game object. Plain components carry data (a sprite, a collider); behaviours add
// hooks (Behaviour.h).

#include "engine/Object.h"

namespace eg {

class GameObject;
class Scene;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  /// The owning object; set before any hook runs.
  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Scene& scene() const;
  /// Destroy was called on it or its object; it still exists until the end of the step.
  [[nodiscard]] bool destroying() const;
  /// A Behaviour: the scene's loops over components ask this instead of a dynamic_cast.
  [[nodiscard]] bool isBehaviour() const { return isBehaviour_; }

 protected:
  struct BehaviourKind {};
  explicit Component(BehaviourKind) : isBehaviour_(true) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool destroyRequested_ = false;
  bool isBehaviour_ = false;
};

}  // namespace eg
