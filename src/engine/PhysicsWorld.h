#pragma once
// The 2D physics world of a scene, on Box2D: zero gravity, stepped once per physics step with
// fixed iteration counts, named layers with a collision matrix, line casts, and the contact
// and trigger messages of the behaviours.
//
// One step (PhysicsStep): bodies and colliders catch up with their components (new ones
// enter, transforms moved by code teleport their bodies, MovePosition sets its velocity), the
// world steps, transforms are written from the bodies, then the contacts that began are
// delivered. Box2D forbids changing the world inside its callbacks, so contacts are only
// collected during the world step; the handlers run after it and may clear tiles, destroy
// objects and move things freely.
//
// Delivery: a contact that begins between two colliders calls OnCollisionEnter2D (solid) or
// OnTriggerEnter2D (either is a trigger) on every behaviour of both objects, enabled or not,
// and of the objects of their rigid bodies when those differ. It fires once when the two
// colliders start touching, however many of their shapes touch; shapes that begin touching in
// the same step are one contact with all their points. A contact is skipped when either
// collider has left the world (disabled, deactivated) or its object is being destroyed, checked
// when its turn comes; its second side is skipped when the first side's handlers took that side
// away. So a handler that destroys or deactivates an object stops every later message to and
// from it, while a projectile that destroys itself still hits the tank it struck. Kinematic
// and static bodies never touch each other.
//
// Box2D keeps a skin of 0.01 around every box: two boxes touch once they are within 0.02 of
// each other, and the solver leaves them about that far apart. A tank meant to pass a
// corridor without touching its walls needs a gap wider than that on each side (a 0.72 box in
// a 0.8 corridor). Contact points lie midway between the surfaces, slid along them into the
// span both shapes share, so each names a tile the contact touched.
//
// Tile faces against a neighbouring tile are inner: a contact whose normal points at one is
// off for that step, so that a tank slides along a wall of tiles without catching on a seam.
// A projectile (a body marked as bullet) has no inner faces: it strikes whatever it overlaps,
// even across a seam it was fired into. It does not strike what it only passes within the
// skin of, moving along the surface: for it every collider, a tile or not, begins beyond the
// skin.

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/ContactPoint2D.h"
#include "engine/LayerMask.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PhysicsLayers.h"
#include "engine/RaycastHit2D.h"
#include "engine/SceneSystem.h"

class b2Contact;
class b2Fixture;
class b2World;
struct b2WorldManifold;

namespace eg {

class Behaviour;
class Collider2D;
class Rigidbody2D;
class Scene;
class Transform;

class PhysicsWorld : public SceneSystem {
 public:
  /// Velocity iterations per step.
  static constexpr int kVelocityIterations = 8;
  /// Position iterations per step. Box2D stops early once nothing overlaps; the high cap lets a
  /// body moved deep into a wall by code come out within one step.
  static constexpr int kPositionIterations = 20;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The scene's world; added to the scene on first use.
  [[nodiscard]] static PhysicsWorld& Of(Scene& scene);

  // Layers.
  [[nodiscard]] const PhysicsLayers& layers() const { return layers_; }
  void SetLayerName(int layer, std::string name) { layers_.SetName(layer, std::move(name)); }
  /// Whether colliders on layers `a` and `b` touch; existing contacts follow at the next step.
  void SetLayerCollision(int a, int b, bool collide);

  /// The first collider on the segment from `from` to `to` whose object's layer is in `mask`.
  /// A collider that contains `from` is hit at fraction 0. Triggers count only with
  /// `hitTriggers`.
  [[nodiscard]] RaycastHit2D Linecast(Vector2 from, Vector2 to,
                                      LayerMask mask = LayerMask::Everything(),
                                      bool hitTriggers = false);

  /// Brings bodies and shapes up to date with their components and transforms now, as every
  /// line cast and step does first. Cheap when nothing changed since the last time.
  void Sync();

  /// Bodies in the Box2D world, own static bodies of colliders included.
  [[nodiscard]] int bodyCount() const;

  void PhysicsStep(float dt) override;
  void ObjectDeleting(GameObject& object) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class Listener;
  class Filter;

  // One contact that began, as Box2D's fixture A and B saw it.
  struct BeganPoint {
    Vector2 point;
    Vector2 normal;  // from A toward B
    float separation = 0;
    int shapeA = 0;
    int shapeB = 0;
  };
  using Pair = std::pair<const Collider2D*, const Collider2D*>;
  struct Began {
    Pair pair;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Ref<Rigidbody2D> bodyA;  // as attached when it began
    Ref<Rigidbody2D> bodyB;
    bool trigger = false;
    Vector2 velocityA;
    Vector2 velocityB;
    std::vector<BeganPoint> points;
  };
  struct PairState {
    int touching = 0;  // shapes of the pair touching now
    int began = -1;    // index in began_ while the step's contact is undelivered
  };

  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);

  // Whether nothing Sync looks at changed since the last one.
  [[nodiscard]] bool InSync() const;
  void SyncBody(Rigidbody2D& rb);
  // Notes the pose and versions a body was placed at.
  void MarkSynced(Rigidbody2D& rb, const Transform& t) const;
  void SyncCollider(Collider2D& c);
  void SyncColliderFully(Collider2D& c);
  // Puts the collider's shapes on its object's layer when that changed.
  void Refilter(Collider2D& c);
  [[nodiscard]] static Rigidbody2D* NearestRigidbody(Collider2D& c);
  void CreateBody(Rigidbody2D& rb);
  void DestroyBody(Rigidbody2D& rb);
  void Attach(Collider2D& c, Rigidbody2D* rb);
  void Detach(Collider2D& c);
  void PlaceFrame(Collider2D& c);
  int LayerOf(const Collider2D& c) const;

  [[nodiscard]] bool ShouldCollide(const b2Fixture& a, const b2Fixture& b) const;
  // Box2D's callbacks. Solid contacts count as touching from the first PreSolve that finds them
  // on a real face; triggers from BeginContact.
  void BeginContact(b2Contact& contact);
  void PreSolve(b2Contact& contact);
  void EndContact(b2Contact& contact);
  // Whether a projectile's contact only passes within the skin, along the surface.
  [[nodiscard]] static bool Grazes(const b2Contact& contact, const b2WorldManifold& world);
  // Below this share of the speed into the surface, a contact within the skin is a graze.
  static constexpr float kGrazeShare = 0.1f;
  void Touch(b2Contact& contact);
  void Untouch(b2Contact& contact);
  void WriteTransforms();
  void Deliver();
  [[nodiscard]] static bool Live(const Collider2D* c);
  void Send(const Began& began, bool toA);

  Scene& scene_;
  PhysicsLayers layers_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;    // registered, in registration order
  std::vector<Collider2D*> colliders_;  // registered, in registration order
  bool refilter_ = false;
  // What the last Sync saw; a registration or removal clears `synced_`.
  bool synced_ = false;
  unsigned syncedStructure_ = 0;
  unsigned syncedChange_ = 0;
  unsigned syncedStaticPose_ = 0;
  unsigned syncedDestroy_ = 0;
  std::map<Pair, PairState> pairs_;
  std::unordered_set<const b2Contact*> solidTouching_;  // solid contacts counted in pairs_
  std::vector<Began> began_;
  std::vector<Behaviour*> receivers_;  // Send's room, reused
};

}  // namespace eg
