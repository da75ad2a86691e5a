#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the tree of
// children. The scene owns the objects; the tree only links them.

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eg {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }

  // Local pose, relative to the parent.
  [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  [[nodiscard]] Rotation localRotation() const { return localRotation_; }
  void SetLocalRotation(Rotation r);
  [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.euler; }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation({e}); }
  [[nodiscard]] Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // World pose. Rotation about z only: the world is flat.
  [[nodiscard]] Vector3 position() const;
  void SetPosition(Vector3 p);
  [[nodiscard]] Rotation rotation() const;
  void SetRotation(Rotation r);
  [[nodiscard]] Vector3 eulerAngles() const { return rotation().euler; }
  void SetEulerAngles(Vector3 e) { SetRotation({e}); }
  /// Product of the local scales from the root down.
  [[nodiscard]] Vector3 lossyScale() const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
  /// Local +y turned into the world: where the object faces.
  [[nodiscard]] Vector2 up() const { return rotation().Rotate({0, 1}); }
  [[nodiscard]] Vector2 right() const { return rotation().Rotate({1, 0}); }

  // The tree.
  [[nodiscard]] Transform* parent() const { return parent_; }
  /// Moves this object under `parent` (nullptr: to the scene root). With `worldPositionStays`
  /// the world pose is kept; otherwise the local pose is.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] Transform& root();
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index`, or nullptr when out of range.
  [[nodiscard]] Transform* GetChild(int index) const;
  /// A descendant by name; "a/b" walks down a path. Inactive children are found too.
  [[nodiscard]] Transform* Find(std::string_view name) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

  /// Grows on every change of this pose or an ancestor's; physics uses it to see code moves.
  [[nodiscard]] unsigned version() const {
    unsigned sum = 0;
    for (const Transform* t = this; t; t = t->parent_) sum += t->version_;
    return sum;
  }

 private:
  friend class Scene;
  friend class PhysicsWorld;
  void Touch();
  // Counts a collider on a static body of its own here, or takes one away, up to the root.
  void CountStaticCollider(int delta);
  std::vector<Transform*>& Siblings();

  // The world pose, kept while the tree and every version up it stay: hooks and the bot ask
  // for the world poses of objects under moving parents many times a frame.
  struct World {
    unsigned version = 0;
    unsigned structure = ~0u;
    Vector3 position;
    Rotation rotation;
  };
  [[nodiscard]] const World& world() const;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Rotation localRotation_;
  Vector3 localScale_ = Vector3::one();
  unsigned version_ = 0;
  mutable World world_;
  // Colliders with static bodies of their own here and below: a pose change then tells the
  // physics world that one of them may have moved.
  int staticColliders_ = 0;
};

}  // namespace eg
