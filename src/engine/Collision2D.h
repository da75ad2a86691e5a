#pragma once
// What a behaviour is told when a solid contact begins (Behaviour::OnCollisionEnter2D). It
// lives for the length of that call; the pointers name objects that exist during it.

#include <vector>

#include "engine/ContactPoint2D.h"
#include "engine/Math.h"

namespace eg {

class Collider2D;
class GameObject;
class Rigidbody2D;

class Collision2D {
 public:
  /// The other collider.
  Collider2D* collider = nullptr;
  /// The receiver's own collider.
  Collider2D* otherCollider = nullptr;
  /// The other collider's object.
  GameObject* gameObject = nullptr;
  /// The body the other collider is attached to; nullptr for a collider without one.
  Rigidbody2D* rigidbody = nullptr;
  /// The other body's velocity minus the receiver's when the contact began, in units per second.
  Vector2 relativeVelocity;
  /// Every point of the contact; more than two when it touched several shapes of the other
  /// collider (neighbouring tiles) in the same step.
  std::vector<ContactPoint2D> contacts;

  [[nodiscard]] int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace eg
