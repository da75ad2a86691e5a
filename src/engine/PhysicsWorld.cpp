#include "engine/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Box2DInternals.h"
#include "engine/Collider2D.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace eg {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}

Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

float AngleOf(const Transform& t) {
  return t.rotation().euler.z * kDegToRad;
}

// Box2D's clip points may lie up to a skin's width (0.02) beyond the edge of a box, that is in
// the neighbouring tile. Each point is slid along the surface into the span both shapes share,
// a hair inside it, so that the point always names a tile the contact touched.
constexpr float kSpanInset = 0.001f;

struct Span {
  float lo;
  float hi;
};

Span SpanAlong(const b2Fixture& f, b2Vec2 axis) {
  const auto& poly = static_cast<const b2PolygonShape&>(*f.GetShape());
  const b2Transform& xf = f.GetBody()->GetTransform();
  Span span{b2_maxFloat, -b2_maxFloat};
  for (int i = 0; i < poly.m_count; ++i) {
    const float d = b2Dot(b2Mul(xf, poly.m_vertices[i]), axis);
    span.lo = std::min(span.lo, d);
    span.hi = std::max(span.hi, d);
  }
  return span;
}

b2Vec2 IntoSharedSpan(b2Vec2 point, const b2Fixture& a, const b2Fixture& b, b2Vec2 normal) {
  const b2Vec2 tangent(-normal.y, normal.x);
  const Span sa = SpanAlong(a, tangent), sb = SpanAlong(b, tangent);
  const float lo = std::max(sa.lo, sb.lo), hi = std::min(sa.hi, sb.hi);
  if (lo > hi) return point;  // corner to corner: nothing shared
  const float d = b2Dot(point, tangent);
  const float to =
      hi - lo > 2 * kSpanInset ? std::clamp(d, lo + kSpanInset, hi - kSpanInset) : 0.5f * (lo + hi);
  return point + (to - d) * tangent;
}

// A component's transform without the call through Component: the catch-up and the step
// ask for it many times a step.
Transform& PoseOf(const Component& c) {
  return c.gameObject().transform();
}

bool IsTrigger(const b2Contact& contact) {
  return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
}

// The nearest body up the tree, the collider's own object first.
}  // namespace

Rigidbody2D* PhysicsWorld::NearestRigidbody(Collider2D& c) {
  // Walking up the tree costs a type test per component; the answer only changes with the
  // tree, so it is kept until the scene's structure changes.
  const unsigned version = c.gameObject().scene().structureVersion();
  if (c.nearestBodyVersion_ == version) return c.nearestBody_;
  c.nearestBody_ = nullptr;
  for (const Transform* t = &PoseOf(c); t && !c.nearestBody_; t = t->parent())
    c.nearestBody_ = t->gameObject().GetComponent<Rigidbody2D>();
  c.nearestBodyVersion_ = version;
  return c.nearestBody_;
}

class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override { world_.BeginContact(*contact); }
  void PreSolve(b2Contact* contact, const b2Manifold*) override { world_.PreSolve(*contact); }
  void EndContact(b2Contact* contact) override { world_.EndContact(*contact); }

 private:
  PhysicsWorld& world_;
};

class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(const PhysicsWorld& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.ShouldCollide(*a, *b); }

 private:
  const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  // A sleeping body would miss a trigger that appears on it.
  world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the world only when the scene is torn down; they just forget it.
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    for (auto& s : c->slots_) s.fixture = nullptr;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
  }
  world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (auto* world = scene.GetSystem<PhysicsWorld>()) return *world;
  return scene.AddSystem<PhysicsWorld>(scene);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  layers_.SetCollision(a, b, collide);
  refilter_ = true;
  synced_ = false;
}

int PhysicsWorld::bodyCount() const {
  return world_->GetBodyCount();
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Rigidbody2D& rb) {
  synced_ = false;
  rb.world_ = this;
  if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) bodies_.push_back(&rb);
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
  synced_ = false;
  if (rb.body_) DestroyBody(rb);
  std::erase(bodies_, &rb);
  rb.world_ = nullptr;
  rb.hasMoveTarget_ = false;
}

void PhysicsWorld::Register(Collider2D& c) {
  synced_ = false;
  c.world_ = this;
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
    colliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider2D& c) {
  synced_ = false;
  Detach(c);
  std::erase(colliders_, &c);
  c.world_ = nullptr;
}

void PhysicsWorld::ObjectDeleting(GameObject& object) {
  // The disable hooks have normally taken everything out already; this holds whatever the
  // hook order.
  const Transform& root = object.transform();
  auto bodies = bodies_;
  for (Rigidbody2D* rb : bodies)
    if (rb->transform().IsChildOf(root)) Unregister(*rb);
  auto colliders = colliders_;
  for (Collider2D* c : colliders)
    if (c->transform().IsChildOf(root)) Unregister(*c);
}

// ---------------------------------------------------------------------------------------------
// Keeping the world up to date

bool PhysicsWorld::InSync() const {
  if (!synced_ || scene_.structureVersion() != syncedStructure_ ||
      scene_.changeVersion() != syncedChange_)
    return false;
  // Layers are plain fields of the objects: looked at every time.
  for (const Collider2D* c : colliders_)
    if (c->body_ && LayerOf(*c) != c->filterLayer_) return false;
  return true;
}

void PhysicsWorld::Sync() {
  if (InSync()) return;
  if (refilter_) {
    refilter_ = false;
    for (Collider2D* c : colliders_)
      for (auto& s : c->slots_)
        if (s.fixture) s.fixture->Refilter();
  }
  for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
  // Walls and tiles on static bodies of their own seldom move: while no pose above them, no
  // structure and nothing's destruction changed, they keep what they had.
  const bool staticsStay = synced_ && scene_.structureVersion() == syncedStructure_ &&
                           scene_.staticPoseVersion() == syncedStaticPose_ &&
                           scene_.destroyVersion() == syncedDestroy_;
  for (Collider2D* c : colliders_) {
    if (staticsStay && c->ownsBody_)
      Refilter(*c);
    else
      SyncCollider(*c);
  }
  synced_ = true;
  syncedStructure_ = scene_.structureVersion();
  syncedChange_ = scene_.changeVersion();
  syncedStaticPose_ = scene_.staticPoseVersion();
  syncedDestroy_ = scene_.destroyVersion();
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  if (rb.destroying()) {
    if (rb.body_) DestroyBody(rb);
    return;
  }
  if (!rb.body_) {
    CreateBody(rb);
    return;
  }
  const Transform& t = PoseOf(rb);
  if (t.version() == rb.syncedVersion_) {
    // The version sums counters up the parent chain, so a new parent whose chain sums one
    // lower leaves it as it was: after a change of the tree, the pose itself is compared.
    const unsigned structure = scene_.structureVersion();
    if (rb.syncedStructure_ == structure) return;
    rb.syncedStructure_ = structure;
    if (t.position().xy() == rb.syncedPosition_ && AngleOf(t) == rb.syncedAngle_) return;
  }
  rb.body_->SetTransform(ToB2(t.position().xy()), AngleOf(t));
  MarkSynced(rb, t);
}

void PhysicsWorld::MarkSynced(Rigidbody2D& rb, const Transform& t) const {
  rb.syncedVersion_ = t.version();
  rb.syncedStructure_ = scene_.structureVersion();
  rb.syncedPosition_ = t.position().xy();
  rb.syncedAngle_ = AngleOf(t);
}

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
  const Transform& t = PoseOf(rb);
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = ToB2(t.position().xy());
  def.angle = AngleOf(t);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  MarkSynced(rb, t);
  rb.ApplySettings();
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  // Destroying the body takes its shapes along (ending their contacts); the colliders on it
  // then forget them and wait for the body to come back.
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.restoreVelocity_ = false;
  for (Collider2D* c : colliders_) {
    if (c->rigidbody_ != &rb) continue;
    for (auto& s : c->slots_) s.fixture = nullptr;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
  }
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  if (c.destroying()) {
    Detach(c);
    return;
  }
  // The same tree and the same versions up it: the same body, pose, frame and scale.
  const unsigned structure = scene_.structureVersion();
  const unsigned version = PoseOf(c).version();
  if (c.body_ && c.syncedStructure_ == structure && c.syncedVersion_ == version) {
    Refilter(c);
    return;
  }
  SyncColliderFully(c);
  if (c.body_) {
    c.syncedStructure_ = structure;
    c.syncedVersion_ = version;
  }
}

void PhysicsWorld::Refilter(Collider2D& c) {
  const int layer = LayerOf(c);
  if (layer == c.filterLayer_) return;
  c.filterLayer_ = layer;
  for (auto& s : c.slots_)
    if (s.fixture) s.fixture->Refilter();
}

void PhysicsWorld::SyncColliderFully(Collider2D& c) {
  Rigidbody2D* rb = NearestRigidbody(c);
  if (c.body_ && c.rigidbody_ != rb) Detach(c);
  if (rb && !rb->body_) return;  // its body is out of the world, and so is it
  if (!c.body_) {
    Attach(c, rb);
    return;
  }
  Refilter(c);
  const Transform& t = PoseOf(c);
  if (c.ownsBody_ && t.version() != c.poseVersion_) {
    c.body_->SetTransform(ToB2(t.position().xy()), AngleOf(t));
    c.poseVersion_ = t.version();
  }
  const unsigned frameVersion = rb ? t.version() - PoseOf(*rb).version() : 0;
  if (frameVersion != c.frameVersion_ || t.lossyScale() != c.frameScale_) {
    PlaceFrame(c);
    c.RebuildShapes();
  }
}

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
  const Transform& t = PoseOf(c);
  if (rb) {
    c.body_ = rb->body_;
    c.rigidbody_ = rb;
    c.ownsBody_ = false;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t.position().xy());
    def.angle = AngleOf(t);
    c.body_ = world_->CreateBody(&def);
    c.ownsBody_ = true;
    c.gameObject().transform().CountStaticCollider(1);
    c.poseVersion_ = t.version();
  }
  const int layer = c.gameObject().layer;
  if (layer != LayerOf(c))
    Log("Collider2D on '" + c.gameObject().name + "': layer " + std::to_string(layer) +
        " is out of range, using 0");
  c.filterLayer_ = LayerOf(c);
  PlaceFrame(c);
  c.RebuildShapes();
}

void PhysicsWorld::PlaceFrame(Collider2D& c) {
  const Transform& t = PoseOf(c);
  c.frameScale_ = t.lossyScale();
  c.framePosition_ = {};
  c.frameAngle_ = 0;
  c.frameVersion_ = 0;
  Rigidbody2D* rb = c.rigidbody_;
  if (!rb || &rb->gameObject() == &c.gameObject()) return;
  const Transform& bt = PoseOf(*rb);
  const float back = -AngleOf(bt);
  const Vector2 d = t.position().xy() - bt.position().xy();
  c.framePosition_ = {d.x * std::cos(back) - d.y * std::sin(back),
                      d.x * std::sin(back) + d.y * std::cos(back)};
  c.frameAngle_ = AngleOf(t) + back;
  c.frameVersion_ = t.version() - bt.version();
}

void PhysicsWorld::Detach(Collider2D& c) {
  if (!c.body_) return;
  Rigidbody2D* rb = c.rigidbody_;
  if (c.ownsBody_) {
    world_->DestroyBody(c.body_);  // the slots stay valid for the contacts this ends
    c.gameObject().transform().CountStaticCollider(-1);
  } else {
    c.DestroyShapes();
  }
  for (auto& s : c.slots_) s.fixture = nullptr;
  c.body_ = nullptr;
  c.rigidbody_ = nullptr;
  c.ownsBody_ = false;
  if (rb) rb->ApplyMass();
}

int PhysicsWorld::LayerOf(const Collider2D& c) const {
  const int layer = c.gameObject().layer;
  return layer >= 0 && layer < PhysicsLayers::kCount ? layer : 0;
}

// ---------------------------------------------------------------------------------------------
// Queries

RaycastHit2D PhysicsWorld::Linecast(Vector2 from, Vector2 to, LayerMask mask, bool hitTriggers) {
  Sync();
  auto accepts = [&](const b2Fixture& f) {
    return (hitTriggers || !f.IsSensor()) &&
           mask.Contains(Collider2D::SlotOf(f).owner->filterLayer_);
  };
  const Vector2 delta = to - from;
  const float length = delta.magnitude();
  RaycastHit2D hit;

  // A line that starts inside a collider hits it at once. The tree is walked here, as
  // b2World::QueryAABB would, without its call through an interface for every shape.
  const b2BroadPhase& broadPhase = box2d::BroadPhaseOf(*world_);
  class Inside {
   public:
    Inside(const b2BroadPhase& b, b2Vec2 p, const decltype(accepts)& a)
        : broadPhase(b), point(p), accept(a) {}
    bool QueryCallback(int32 proxyId) {
      b2Fixture* f = box2d::ProxyOf(broadPhase, proxyId).fixture;
      if (!accept(*f) || !f->TestPoint(point)) return true;
      found = f;
      return false;
    }
    const b2BroadPhase& broadPhase;
    b2Vec2 point;
    const decltype(accepts)& accept;
    b2Fixture* found = nullptr;
  } inside(broadPhase, ToB2(from), accepts);
  b2AABB box;
  box.lowerBound = ToB2(from) - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = ToB2(from) + b2Vec2(b2_epsilon, b2_epsilon);
  broadPhase.Query(&inside, box);
  if (inside.found) {
    const Collider2D::Slot& s = Collider2D::SlotOf(*inside.found);
    hit.collider = s.owner;
    hit.shape = s.index;
    hit.point = from;
    hit.normal = length > 0 ? -(delta / length) : Vector2{};
    return hit;
  }
  if (!(length > 0)) return hit;

  // Each accepted hit clips the ray, so the last one is the nearest. The tree is walked here
  // rather than through b2World::RayCast, which tests every shape the ray passes before asking:
  // shapes the mask refuses are passed over untested, as a refused report would leave the ray.
  class Ray {
   public:
    Ray(const b2BroadPhase& b, const decltype(accepts)& a) : broadPhase(b), accept(a) {}
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      const b2FixtureProxy& proxy = box2d::ProxyOf(broadPhase, proxyId);
      b2Fixture* f = proxy.fixture;
      b2RayCastOutput output;
      if (!accept(*f) || !f->RayCast(&output, input, proxy.childIndex)) return input.maxFraction;
      fixture = f;
      point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
      normal = output.normal;
      best = output.fraction;
      return output.fraction;
    }
    const b2BroadPhase& broadPhase;
    const decltype(accepts)& accept;
    b2Fixture* fixture = nullptr;
    b2Vec2 point;
    b2Vec2 normal;
    float best = 1;
  } ray(broadPhase, accepts);
  b2RayCastInput input;
  input.p1 = ToB2(from);
  input.p2 = ToB2(to);
  input.maxFraction = 1;
  broadPhase.RayCast(&ray, input);
  if (!ray.fixture) return hit;
  const Collider2D::Slot& s = Collider2D::SlotOf(*ray.fixture);
  hit.collider = s.owner;
  hit.shape = s.index;
  hit.point = FromB2(ray.point);
  hit.normal = FromB2(ray.normal);
  hit.fraction = ray.best;
  hit.distance = ray.best * length;
  return hit;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::PhysicsStep(float dt) {
  Sync();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body) continue;
    if (rb->hasMoveTarget_) {
      rb->hasMoveTarget_ = false;
      if (body->GetType() == b2_staticBody) {
        Transform& t = PoseOf(*rb);
        t.SetPosition({rb->moveTarget_.x, rb->moveTarget_.y, t.position().z});
        body->SetTransform(ToB2(rb->moveTarget_), body->GetAngle());
        MarkSynced(*rb, t);
      } else {
        rb->savedVelocity_ = FromB2(body->GetLinearVelocity());
        rb->restoreVelocity_ = true;
        body->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(body->GetPosition())) / dt));
      }
    }
    rb->stepStartPosition_ = FromB2(body->GetPosition());
    rb->stepStartAngle_ = body->GetAngle();
  }
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->restoreVelocity_) continue;
    rb->restoreVelocity_ = false;
    rb->body_->SetLinearVelocity(ToB2(rb->savedVelocity_));
  }
  WriteTransforms();
  Deliver();
}

void PhysicsWorld::WriteTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    rb->writtenVersions_ = 0;
    if (!body) continue;
    Transform& t = PoseOf(*rb);
    const unsigned before = t.version();
    const Vector2 p = FromB2(body->GetPosition());
    if (p != rb->stepStartPosition_) t.SetPosition({p.x, p.y, t.position().z});
    if (body->GetAngle() != rb->stepStartAngle_) {
      Rotation r = t.rotation();
      r.euler.z = body->GetAngle() * kRadToDeg;
      t.SetRotation(r);
    }
    rb->syncedVersion_ = t.version();
    rb->writtenVersions_ = rb->syncedVersion_ - before;
    if (rb->writtenVersions_) {
      rb->syncedPosition_ = t.position().xy();
      rb->syncedAngle_ = AngleOf(t);
    }
  }
  // A collider on a body that moved by these writes alone went along with it: its frame on the
  // body and its scale stay, so it stays caught up.
  const unsigned structure = scene_.structureVersion();
  for (Collider2D* c : colliders_) {
    const Rigidbody2D* rb = c->rigidbody_;
    if (!rb || !c->body_ || !rb->writtenVersions_ || c->syncedStructure_ != structure) continue;
    if (c->syncedVersion_ + rb->writtenVersions_ == PoseOf(*c).version())
      c->syncedVersion_ += rb->writtenVersions_;
  }
}

// ---------------------------------------------------------------------------------------------
// Contacts

bool PhysicsWorld::ShouldCollide(const b2Fixture& a, const b2Fixture& b) const {
  return layers_.Collide(Collider2D::SlotOf(a).owner->filterLayer_,
                         Collider2D::SlotOf(b).owner->filterLayer_);
}

void PhysicsWorld::BeginContact(b2Contact& contact) {
  if (IsTrigger(contact)) Touch(contact);
}

void PhysicsWorld::PreSolve(b2Contact& contact) {
  b2WorldManifold world;
  contact.GetWorldManifold(&world);
  const b2Body& bodyA = *contact.GetFixtureA()->GetBody();
  const b2Body& bodyB = *contact.GetFixtureB()->GetBody();
  const Collider2D::Slot& sa = Collider2D::SlotOf(*contact.GetFixtureA());
  const Collider2D::Slot& sb = Collider2D::SlotOf(*contact.GetFixtureB());
  bool inner = false;
  bool grazing = false;
  if (bodyA.IsBullet() || bodyB.IsBullet()) {
    grazing = Grazes(contact, world);
  } else {
    inner = sa.owner->IsInnerFace(sa.index, FromB2(world.normal)) ||
            sb.owner->IsInnerFace(sb.index, -FromB2(world.normal));
    if (inner) contact.SetEnabled(false);  // for this step; Box2D re-enables it at each update
  }
  const bool touches = !inner && !grazing;
  const bool counted = solidTouching_.count(&contact) > 0;
  if (touches && !counted) {
    solidTouching_.insert(&contact);
    Touch(contact);
  } else if (!touches && counted) {
    solidTouching_.erase(&contact);
    Untouch(contact);
  }
}

bool PhysicsWorld::Grazes(const b2Contact& contact, const b2WorldManifold& world) {
  // Within the skin and no deeper, moving along the surface rather than into it.
  for (int i = 0; i < contact.GetManifold()->pointCount; ++i)
    if (world.separations[i] < -b2_linearSlop) return false;
  const b2Vec2 v = contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
                   contact.GetFixtureA()->GetBody()->GetLinearVelocity();
  return std::fabs(b2Dot(v, world.normal)) <= kGrazeShare * v.Length();
}

void PhysicsWorld::EndContact(b2Contact& contact) {
  if (IsTrigger(contact) || solidTouching_.erase(&contact) > 0) Untouch(contact);
}

void PhysicsWorld::Touch(b2Contact& contact) {
  const b2Fixture& fa = *contact.GetFixtureA();
  const b2Fixture& fb = *contact.GetFixtureB();
  const Collider2D::Slot& sa = Collider2D::SlotOf(fa);
  const Collider2D::Slot& sb = Collider2D::SlotOf(fb);
  Collider2D* ca = sa.owner;
  Collider2D* cb = sb.owner;
  const Pair pair = std::less<const Collider2D*>()(ca, cb) ? Pair{ca, cb} : Pair{cb, ca};
  PairState& state = pairs_[pair];
  if (++state.touching > 1 && state.began < 0) return;  // the pair already touches
  if (state.touching == 1) {
    state.began = static_cast<int>(began_.size());
    began_.push_back({pair,
                      ca,
                      cb,
                      ca->rigidbody_,
                      cb->rigidbody_,
                      fa.IsSensor() || fb.IsSensor(),
                      FromB2(fa.GetBody()->GetLinearVelocity()),
                      FromB2(fb.GetBody()->GetLinearVelocity()),
                      {}});
  }
  Began& began = began_[static_cast<size_t>(state.began)];
  if (began.trigger) return;
  // Another shape of the same pair: its points join the contact, normals turned A toward B.
  const bool flipped = began.a.Get() != ca;
  b2WorldManifold world;
  contact.GetWorldManifold(&world);
  const Vector2 normal = flipped ? -FromB2(world.normal) : FromB2(world.normal);
  for (int i = 0; i < contact.GetManifold()->pointCount; ++i)
    began.points.push_back({FromB2(IntoSharedSpan(world.points[i], fa, fb, world.normal)), normal,
                            world.separations[i], flipped ? sb.index : sa.index,
                            flipped ? sa.index : sb.index});
}

void PhysicsWorld::Untouch(b2Contact& contact) {
  const Collider2D* ca = Collider2D::SlotOf(*contact.GetFixtureA()).owner;
  const Collider2D* cb = Collider2D::SlotOf(*contact.GetFixtureB()).owner;
  const Pair pair = std::less<const Collider2D*>()(ca, cb) ? Pair{ca, cb} : Pair{cb, ca};
  auto it = pairs_.find(pair);
  if (it != pairs_.end() && --it->second.touching <= 0) pairs_.erase(it);
}

bool PhysicsWorld::Live(const Collider2D* c) {
  return c && c->simulated() && !c->destroying() && c->isActiveAndEnabled();
}

void PhysicsWorld::Deliver() {
  if (began_.empty()) return;
  const std::vector<Began> began = std::move(began_);
  began_.clear();
  for (const Began& b : began) {
    auto it = pairs_.find(b.pair);
    if (it != pairs_.end()) it->second.began = -1;
  }
  for (const Began& b : began) {
    if (!Live(b.a.Get()) || !Live(b.b.Get())) continue;
    Send(b, true);
    if (Live(b.b.Get())) Send(b, false);
  }
}

void PhysicsWorld::Send(const Began& began, bool toA) {
  Collider2D& self = toA ? *began.a : *began.b;
  Collider2D& other = toA ? *began.b : *began.a;
  // Handlers may add components; the list is taken first (into room kept from the last time).
  std::vector<Behaviour*> receivers = std::move(receivers_);
  receivers.clear();
  auto collect = [&receivers](const GameObject& go) {
    for (const auto& component : go.components())
      if (auto* b = AsBehaviour(component.get())) receivers.push_back(b);
  };
  collect(self.gameObject());
  if (Rigidbody2D* rb = self.rigidbody_; rb && &rb->gameObject() != &self.gameObject())
    collect(rb->gameObject());

  if (began.trigger) {
    for (Behaviour* r : receivers) r->OnTriggerEnter2D(other);
    receivers_ = std::move(receivers);
    return;
  }
  Collision2D collision;
  collision.collider = &other;
  collision.otherCollider = &self;
  collision.gameObject = &other.gameObject();
  collision.rigidbody = (toA ? began.bodyB : began.bodyA).Get();
  collision.relativeVelocity =
      toA ? began.velocityB - began.velocityA : began.velocityA - began.velocityB;
  collision.contacts.reserve(began.points.size());
  for (const BeganPoint& p : began.points)
    collision.contacts.push_back(
        {p.point, toA ? -p.normal : p.normal, p.separation, toA ? p.shapeB : p.shapeA});
  for (Behaviour* r : receivers) r->OnCollisionEnter2D(collision);
  receivers_ = std::move(receivers);
}

}  // namespace eg
