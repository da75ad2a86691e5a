/*
 * Caches whether each object is active in the hierarchy, with a version counter shared by the
 * whole scene. A cached answer holds while its version equals the counter, so SetActive outdates
 * them all by raising it.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace eg {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)),
      scene_(&scene),
      transform_(*this),
      activationVersion_(&scene.activationVersion_) {}

GameObject::~GameObject() = default;

bool GameObject::FindActiveInHierarchy() const {
  const Transform* parent = transform_.parent();
  activeInHierarchy_ = active_ && (!parent || parent->gameObject().activeInHierarchy());
  activeVersion_ = *activationVersion_;
  return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Read before the flag changes, because ActivationChanged is handed the old state.
  bool wasActive = activeInHierarchy();
  active_ = active;
  ++scene_->activationVersion_;
  Scene::StirTags(*this);
  scene_->ActivationChanged(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  // A remembered nullptr could otherwise hide the new component from GetComponent.
  lookups_.clear();
  scene_->ComponentAdded(c);
}

}  // namespace eg
