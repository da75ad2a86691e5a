#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace eg {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  bool wasActive = activeInHierarchy();
  active_ = active;
  scene_->ActivationChanged(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->ComponentAdded(c);
}

}  // namespace eg
