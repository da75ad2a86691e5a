#pragma once
// Base of the 2D colliders: a set of boxes in the object's frame that the physics world puts
// on a body. A collider attaches to the nearest Rigidbody2D up its object's tree (its own object
// first); without one it gets a static body of its own that follows its transform. Scale comes
// from the transform's lossyScale.
//
// It is in the world while it is enabled and its object active (a Rigidbody2D it attaches to
// must be simulated too): disabling or deactivating takes its shapes out at once; enabling
// puts them back at the next physics step or line cast.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;

namespace eg {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  /// A trigger reports overlaps (OnTriggerEnter2D) and blocks nothing.
  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  /// The body this collider's shapes are on; nullptr when it has a static body of its own or
  /// is not in the world.
  [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  /// Whether its shapes are in the world now.
  [[nodiscard]] bool simulated() const { return body_ != nullptr; }
  /// Shapes in the world now.
  [[nodiscard]] int shapeCount() const;

 protected:
  /// One box shape in the collider's own frame, before scaling.
  struct Box {
    Vector2 center;
    Vector2 size;
  };

  /// How many shape slots the collider has; fixed until the next RebuildShapes().
  [[nodiscard]] virtual int ShapeSlots() const = 0;
  /// The box of slot `index`, or false when the slot is empty.
  [[nodiscard]] virtual bool SlotBox(int index, Box& box) const = 0;

  /// Rebuilds every shape now (when in the world), after the slots or their boxes changed.
  void RebuildShapes();
  /// Rebuilds one slot now: its old shape leaves the world at once.
  void RebuildShape(int index);

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  // Fixture user data points at its slot, so contacts know the collider and the shape.
  struct Slot {
    Collider2D* owner = nullptr;
    int index = 0;
    b2Fixture* fixture = nullptr;
  };

  static Slot& SlotOf(const b2Fixture& fixture);
  // Whether the face of shape `index` whose outward normal is `worldNormal` lies inside the
  // collider (a tile's face against a neighbouring tile); contacts there are not real.
  [[nodiscard]] virtual bool IsInnerFace(int /*index*/, Vector2 /*worldNormal*/) const {
    return false;
  }
  void OnEnable() final;
  void OnDisable() final;
  void CreateShape(Slot& slot);
  void DestroyShapes();

  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;  // set while registered
  b2Body* body_ = nullptr;         // the body its shapes are on
  Rigidbody2D* rigidbody_ = nullptr;
  bool ownsBody_ = false;
  std::vector<Slot> slots_;
  // The collider's frame in the body's frame, and what it was computed from.
  Vector2 framePosition_;
  float frameAngle_ = 0;  // radians
  Vector3 frameScale_;
  unsigned frameVersion_ = 0;  // this transform's version minus the body owner's
  unsigned poseVersion_ = 0;   // own static body: the transform version it was placed at
  int filterLayer_ = 0;
  // The nearest rigid body up the tree, as of the scene's structure version.
  Rigidbody2D* nearestBody_ = nullptr;
  unsigned nearestBodyVersion_ = ~0u;
  // The structure and transform versions of the last full catch-up that left it in the world:
  // while both stay, nothing it depends on has moved.
  unsigned syncedStructure_ = ~0u;
  unsigned syncedVersion_ = 0;
};

}  // namespace eg
