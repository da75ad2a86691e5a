#pragma once
// A part of the engine that the scene steps along with the behaviours: the physics world, the
// tweens, the UI. Owned by the scene.

namespace eg {

class GameObject;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// One physics step of `dt` seconds, after the behaviours' physics hooks.
  virtual void PhysicsStep(float /*dt*/) {}
  /// Once a frame, after the routine stage (tweens run here), with the scaled delta.
  virtual void FrameEnd(float /*dt*/) {}
  /// An object is about to be deleted (its subtree goes with it).
  virtual void ObjectDeleting(GameObject& /*object*/) {}
};

}  // namespace eg
