#pragma once
// A 2D rigid body on an object. Its pose follows the object's transform: when code moves the
// transform, the body is teleported there before the next step (the solver then pushes it out
// of whatever it overlaps); after each step the transform is written from the body. There is
// no gravity. The colliders of the object and of its children without a body of their own
// are its shapes.
//
// It is in the world while it is enabled and its object active; disabling or deactivating
// takes it and its shapes out at once.

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;

namespace eg {

class PhysicsWorld;

enum class RigidbodyType2D {
  Dynamic,    ///< moved by velocity and by contacts
  Kinematic,  ///< moved by velocity only; touches dynamic bodies only
  Static,     ///< never moves by itself
};

class Rigidbody2D : public Behaviour {
 public:
  ~Rigidbody2D() override;

  [[nodiscard]] RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  /// A body with fixed rotation never turns by contacts; code may still turn its transform.
  [[nodiscard]] bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  /// Continuous collision against dynamic bodies too (for fast projectiles).
  [[nodiscard]] bool isBullet() const { return bullet_; }
  void SetBullet(bool bullet);
  /// In kilograms, whatever the size of the colliders; 1 by default. Not above 0: logged, ignored.
  [[nodiscard]] float mass() const { return mass_; }
  void SetMass(float mass);
  /// Velocity lost per second, as a fraction; 0 by default.
  [[nodiscard]] float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);

  /// In world units per second.
  [[nodiscard]] Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);

  /// The body's position: its object's world position (the two agree between steps).
  [[nodiscard]] Vector2 position() const;
  /// Moves the body to `target` during the next step while respecting collisions: for that
  /// step its velocity becomes the one that reaches the target, and is restored afterwards.
  /// A blocked dynamic body stops where the solver holds it; a kinematic one goes through
  /// everything. The last call before a step wins. A static body is teleported.
  void MovePosition(Vector2 target);

  /// Whether the body is in the world now.
  [[nodiscard]] bool simulated() const { return body_ != nullptr; }

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  void OnEnable() final;
  void OnDisable() final;
  // Copies the settings onto a new body.
  void ApplySettings();
  // Mass from mass_, keeping the shapes' centre; the world calls it after every shape change.
  void ApplyMass();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  float mass_ = 1;
  float linearDamping_ = 0;
  Vector2 velocity_;  // kept until the body exists

  PhysicsWorld* world_ = nullptr;  // set while registered
  b2Body* body_ = nullptr;
  unsigned syncedVersion_ = 0;  // transform version the body was last placed at or written to
  // The scene's structure and the transform's world pose then: a summed version can stay the
  // same through a reparent that moves the object.
  unsigned syncedStructure_ = ~0u;
  Vector2 syncedPosition_;
  float syncedAngle_ = 0;
  unsigned writtenVersions_ = 0;  // what the last step's write added to its transform's version
  bool hasMoveTarget_ = false;
  Vector2 moveTarget_;
  // Around a step: the pose before it and the velocity to restore after a move.
  Vector2 stepStartPosition_;
  float stepStartAngle_ = 0;
  bool restoreVelocity_ = false;
  Vector2 savedVelocity_;
};

}  // namespace eg
