/*
 * Keeps a rigid body's settings in fields and passes changes on to the Box2D body while one
 * exists; ApplySettings puts the stored values on a body as a whole. Enabling registers the
 * component with its scene's PhysicsWorld, and disabling or destroying it unregisters it.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"

namespace eg {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
  world_ = &PhysicsWorld::Of(scene());
  world_->Register(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  ApplyMass();
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (!body_) return;
  body_->SetFixedRotation(fixed);
  ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN is refused too; the old mass then stays.
  if (!(mass > 0)) {
    Warn("Rigidbody2D on '" + gameObject().name + "': mass " + std::to_string(mass) +
         " is not above 0");
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float damping) {
  linearDamping_ = damping;
  if (body_) body_->SetLinearDamping(damping);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

Vector2 Rigidbody2D::position() const {
  return transform().position().xy();
}

void Rigidbody2D::MovePosition(Vector2 target) {
  // Only notes the target: nothing moves in this call, and a second call replaces the first
  // target.
  hasMoveTarget_ = true;
  moveTarget_ = target;
}

void Rigidbody2D::ApplySettings() {
  body_->SetType(ToB2(type_));
  body_->SetFixedRotation(fixedRotation_);
  body_->SetBullet(bullet_);
  body_->SetLinearDamping(linearDamping_);
  body_->SetLinearVelocity({velocity_.x, velocity_.y});
  ApplyMass();
}

// Box2D recomputes the mass from the shapes when the type or rotation lock changes, so this has to
// run after those calls.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  // With a shape mass of 2 and mass_ at 6, k is 3 and the inertia triples along with the mass;
  // without shape mass the inertia is left unscaled.
  const float k = data.mass > 0 ? mass_ / data.mass : 1;
  data.mass = mass_;
  data.I *= k;
  body_->SetMassData(&data);
}

}  // namespace eg
