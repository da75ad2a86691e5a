/*
 * Turns the boxes a subclass reports through SlotBox into Box2D fixtures, one per filled slot, and
 * takes them off again. Enabling and disabling only register the collider with its PhysicsWorld;
 * the rebuild methods do nothing while body_ is null. The frame position, angle and scale must be
 * set before shapes are built, since CreateShape bakes them into the fixture.
 */
#include "engine/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"

namespace eg {
namespace {

// Box2D cannot take degenerate polygons; a side below 0.001 gives no shape.
constexpr float kMinHalfSide = 0.0005f;
// The common default friction of 2D engines; contacts here are axis-aligned pushes.
constexpr float kFriction = 0.4f;

}  // namespace

Collider2D::~Collider2D() {
  if (world_) world_->Unregister(*this);
}

Collider2D::Slot& Collider2D::SlotOf(const b2Fixture& fixture) {
  // Box2D 2.4 has no const accessor for the user data.
  return *reinterpret_cast<Slot*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

void Collider2D::OnEnable() {
  world_ = &PhysicsWorld::Of(scene());
  world_->Register(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  // Fixtures copy this flag when created, so a change needs a rebuild; outside the world it simply
  // waits for the next build.
  isTrigger_ = trigger;
  RebuildShapes();
}

int Collider2D::shapeCount() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.fixture != nullptr;
  return n;
}

void Collider2D::RebuildShapes() {
  if (!body_) return;
  DestroyShapes();
  // Fixtures hold the addresses of these slots, so the vector may be resized only here, between
  // destroying the old fixtures and creating new ones.
  slots_.assign(static_cast<size_t>(ShapeSlots()), Slot{});
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].owner = this;
    slots_[i].index = static_cast<int>(i);
    CreateShape(slots_[i]);
  }
  // Box2D recomputes a body's mass when fixtures come or go, so this must follow the last change.
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::RebuildShape(int index) {
  if (!body_ || index < 0 || index >= static_cast<int>(slots_.size())) return;
  Slot& slot = slots_[static_cast<size_t>(index)];
  if (slot.fixture) {
    body_->DestroyFixture(slot.fixture);
    slot.fixture = nullptr;
  }
  CreateShape(slot);
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::CreateShape(Slot& slot) {
  Box box;
  if (!SlotBox(slot.index, box)) return;
  const Vector2 center{box.center.x * frameScale_.x, box.center.y * frameScale_.y};
  const float hx = std::fabs(box.size.x * frameScale_.x) * 0.5f;
  const float hy = std::fabs(box.size.y * frameScale_.y) * 0.5f;
  // The negated test also rejects NaN. A scaled width of 0.0008 gives hx 0.0004, below the
  // minimum, and the slot keeps a null fixture.
  if (!(hx >= kMinHalfSide && hy >= kMinHalfSide)) {
    Warn("Collider2D on '" + gameObject().name + "': box too small, no shape");
    return;
  }
  const float c = std::cos(frameAngle_), s = std::sin(frameAngle_);
  // Rotates the scaled centre, then offsets it: centre (1, 0) at a quarter turn lands at
  // framePosition_ + (0, 1).
  const b2Vec2 at(framePosition_.x + center.x * c - center.y * s,
                  framePosition_.y + center.x * s + center.y * c);
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, at, frameAngle_);
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = kFriction;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&slot);
  slot.fixture = body_->CreateFixture(&def);
}

void Collider2D::DestroyShapes() {
  for (Slot& s : slots_) {
    if (s.fixture && body_) body_->DestroyFixture(s.fixture);
    s.fixture = nullptr;
  }
}

}  // namespace eg
