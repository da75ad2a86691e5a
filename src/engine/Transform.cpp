/*
 * Stores each object's pose relative to its parent and works out world poses when asked. Setters
 * write local values and call Touch(), which raises the counters that caches depend on; world
 * setters first convert through the parent. Point conversions turn in the plane only, about z. The
 * parent links, the child lists and the static collider counts must agree, and SetParent() changes
 * them together.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eg {

void Transform::Touch() {
  ++version_;
  Scene& scene = gameObject_->scene();
  ++scene.changeVersion_;
  // The count includes colliders further down the tree, so moving a parent also reports the static
  // colliders it carries.
  if (staticColliders_ > 0) ++scene.staticPoseVersion_;
}

void Transform::CountStaticCollider(int delta) {
  for (Transform* t = this; t; t = t->parent_) t->staticColliders_ += delta;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(Rotation r) {
  localRotation_ = r;
  Touch();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

const Transform::World& Transform::world() const {
  if (!parent_) {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    return world_;
  }
  const unsigned structure = gameObject_->scene().structureVersion_;
  const unsigned version = this->version();
  // The cached pose holds only while both counters match; a change of parent shows in the
  // structure one.
  if (world_.version == version && world_.structure == structure) return world_;
  world_.position = parent_->TransformPoint(localPosition_);
  world_.rotation = parent_->rotation() * localRotation_;
  world_.version = version;
  world_.structure = structure;
  return world_;
}

Vector3 Transform::position() const {
  return parent_ ? world().position : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Rotation Transform::rotation() const {
  return parent_ ? world().rotation : localRotation_;
}

void Transform::SetRotation(Rotation r) {
  if (parent_) r.euler = r.euler - parent_->rotation().euler;
  SetLocalRotation(r);
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vector3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const World& w = world();
  const Vector3 s = lossyScale();
  // Scale, then turn, then shift; InverseTransformPoint() undoes these in reverse order.
  const Vector2 turned = w.rotation.Rotate({local.x * s.x, local.y * s.y});
  return {w.position.x + turned.x, w.position.y + turned.y, w.position.z + local.z * s.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const World& w = this->world();
  const Vector3 p = w.position;
  const Vector3 s = lossyScale();
  Rotation back = Rotation::Euler(0, 0, -w.rotation.euler.z);
  Vector2 d = back.Rotate({world.x - p.x, world.y - p.y});
  // A zero scale flattens the axis and cannot be undone, so that coordinate becomes 0.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(d.x, s.x), div(d.y, s.y), div(world.z - p.z, s.z)};
}

std::vector<Transform*>& Transform::Siblings() {
  return parent_ ? parent_->children_ : gameObject_->scene().roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Moving under itself or a descendant would close a loop, and the walks up the parents would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  GameObject& go = *gameObject_;
  bool wasActive = go.activeInHierarchy();
  // The world pose must be read while the old parent is still linked.
  Vector3 pos = position();
  Rotation rot = rotation();
  // Siblings() follows parent_, so this list is the old one; the call after the relink gives the
  // new one.
  auto& old = Siblings();
  old.erase(std::remove(old.begin(), old.end(), this), old.end());
  // The whole subtree's count leaves the old ancestors and is added to the new ones.
  for (Transform* t = parent_; t; t = t->parent_) t->staticColliders_ -= staticColliders_;
  parent_ = parent;
  for (Transform* t = parent_; t; t = t->parent_) t->staticColliders_ += staticColliders_;
  ++go.scene().activationVersion_;
  Scene::StirTags(go);
  Siblings().push_back(this);
  // Converts the saved pose through the new parent. Otherwise the local values stay and the object
  // may jump.
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
  }
  Touch();
  ++go.scene().structureVersion_;
  go.scene().ActivationChanged(go, wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  const Transform* at = this;
  // Takes one name per level: "a/b" finds child "a", then its child "b". The first match wins,
  // without backtracking, and an empty path gives nullptr.
  while (!name.empty()) {
    size_t slash = name.find('/');
    std::string_view part = name.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    name = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  auto& sib = const_cast<Transform*>(this)->Siblings();
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  ++gameObject_->scene().structureVersion_;
  Scene::StirTags(*gameObject_);
  auto& sib = Siblings();
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The object is already out of the list, so with three siblings index 9 becomes 2, the last
  // place.
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at the object itself, so it counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace eg
