#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsProbe.h"
#include "engine/Log.h"
#include "support/Found.h"

using eg::GameObject;
using eg::LayerMask;
using eg::Vector2;

namespace {

using PhysicsWorldTest = PhysicsFixture;

TEST_F(PhysicsWorldTest, BothSidesOfAContactGetOppositeNormalsAndVelocities) {
  GameObject& a = Box("A", {0, 0}, {0.5f, 0.5f});
  GameObject& b = Box("B", {1, 0}, {0.5f, 0.5f});
  // Messages reach every behaviour of the object, disabled ones too.
  auto& disabled = b.AddComponent<ContactProbe>();
  disabled.SetEnabled(false);
  Body(a).SetVelocity({5, 0});
  Step(10);

  ASSERT_EQ(Probe(a).hits.size(), 1u);
  ASSERT_EQ(Probe(b).hits.size(), 1u);
  ASSERT_EQ(disabled.hits.size(), 1u);
  const ContactProbe::Hit& ha = Probe(a).hits[0];
  const ContactProbe::Hit& hb = Probe(b).hits[0];
  EXPECT_EQ(ha.other, "B");
  EXPECT_EQ(ha.collider, b.GetComponent<eg::Collider2D>());
  EXPECT_EQ(ha.own, a.GetComponent<eg::Collider2D>());
  EXPECT_EQ(hb.other, "A");
  ASSERT_EQ(ha.contacts.size(), 2u);
  ASSERT_EQ(hb.contacts.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // A is on the left: its normal points from B's surface back toward it.
    EXPECT_EQ(ha.contacts[i].normal, Vector2(-1, 0));
    EXPECT_EQ(hb.contacts[i].normal, Vector2(1, 0));
    EXPECT_EQ(ha.contacts[i].point, hb.contacts[i].point);
    EXPECT_NEAR(ha.contacts[i].point.x, 0.75f, 0.02f);  // where A met B at rest
  }
  EXPECT_EQ(ha.relativeVelocity, Vector2(-5, 0));
  EXPECT_EQ(hb.relativeVelocity, Vector2(5, 0));
}

TEST_F(PhysicsWorldTest, TankMovedIntoAWallByCodeEndsOutsideItAfterTheStep) {
  Wall("Wall", {1, 0}, {0.4f, 4});  // left face at x = 0.8
  GameObject& tank = Box("Tank", {0, 0}, {0.76f, 0.76f});
  auto rightEdge = [&] { return tank.transform().position().x + 0.38f; };
  for (float depth : {0.04f, 0.2f, 0.35f}) {
    SCOPED_TRACE(depth);
    tank.transform().SetPosition({0.42f + depth, 0});
    Step();
    EXPECT_LE(rightEdge(), 0.8f);
    EXPECT_GT(rightEdge(), 0.75f);  // pushed out, not thrown back
  }
  // Driven into it by code every step, as the player's tank is.
  for (int i = 0; i < 25; ++i) {
    tank.transform().Translate({0.04f, 0});
    Step();
    ASSERT_LE(rightEdge(), 0.8f) << "step " << i;
  }
  EXPECT_EQ(Body(tank).velocity(), Vector2(0, 0));
  EXPECT_EQ(Probe(tank).hits.size(), 1u);  // one contact while it keeps touching
}

TEST_F(PhysicsWorldTest, MovePositionReachesTheTargetStopsAtWallsAndRestoresVelocity) {
  Wall("Wall", {1, 0}, {0.4f, 4});
  GameObject& tank = Box("Tank", {0, 0}, {0.76f, 0.76f});
  Body(tank).SetVelocity({0, 0.5f});
  Body(tank).MovePosition({0.04f, 0});
  Step();
  EXPECT_NEAR(tank.transform().position().x, 0.04f, 1e-5f);
  EXPECT_NEAR(tank.transform().position().y, 0, 1e-5f);  // the move replaces the velocity
  EXPECT_EQ(Body(tank).velocity(), Vector2(0, 0.5f));

  Body(tank).SetVelocity({});
  for (int i = 0; i < 20; ++i) {
    Body(tank).MovePosition(Body(tank).position() + Vector2(0.04f, 0));
    Step();
  }
  EXPECT_LE(tank.transform().position().x + 0.38f, 0.8f);
  EXPECT_GT(tank.transform().position().x + 0.38f, 0.77f);
  EXPECT_EQ(Body(tank).velocity(), Vector2(0, 0));
  ASSERT_EQ(Probe(tank).hits.size(), 1u);
  EXPECT_NEAR(Probe(tank).hits[0].relativeVelocity.x, -2, 1e-3f);  // the move's speed

  // Through the wall: a kinematic body is stopped by nothing, a static one is teleported.
  for (eg::RigidbodyType2D type : {eg::RigidbodyType2D::Kinematic, eg::RigidbodyType2D::Static}) {
    GameObject& go = Box("Other", {0, 1}, {0.4f, 0.4f});
    Body(go).SetBodyType(type);
    Body(go).MovePosition({1.5f, 1});
    Step();
    EXPECT_NEAR(go.transform().position().x, 1.5f, 1e-4f);
    EXPECT_EQ(Body(go).velocity(), Vector2(0, 0));
    EXPECT_TRUE(Probe(go).hits.empty());
  }
}

TEST_F(PhysicsWorldTest, LinecastFindsTheNearestColliderInTheMask) {
  world.SetLayerName(8, "Wall");
  world.SetLayerName(9, "Tank");
  Wall("Wall", {2, 0}, {0.4f, 1}).layer = 8;
  Wall("Tank", {1, 0}, {0.4f, 1}).layer = 9;
  GameObject& item = Wall("Item", {0.5f, 0}, {0.2f, 1});
  item.layer = 8;
  item.GetComponent<eg::Collider2D>()->SetTrigger(true);
  const LayerMask walls = world.layers().GetMask({"Wall"});
  const LayerMask both = world.layers().GetMask({"Wall", "Tank"});

  struct Case {
    const char* what;
    Vector2 from, to;
    LayerMask mask;
    bool triggers;
    const char* hit;  // nullptr: nothing
    float pointX, fraction;
  };
  const Case cases[] = {
      {"other layers are ignored", {0, 0}, {3, 0}, walls, false, "Wall", 1.8f, 0.6f},
      {"the nearest in the mask", {0, 0}, {3, 0}, both, false, "Tank", 0.8f, 0.8f / 3},
      {"triggers only when asked", {0, 0}, {3, 0}, walls, true, "Item", 0.4f, 0.4f / 3},
      {"short of everything", {0, 0}, {0.7f, 0}, both, false, nullptr, 0, 0},
      {"an empty mask", {0, 0}, {3, 0}, LayerMask{}, false, nullptr, 0, 0},
      {"starting inside", {1, 0}, {1, 1}, both, false, "Tank", 1, 0},
      {"starting inside another layer", {1, 0}, {3, 0}, walls, false, "Wall", 1.8f, 0.4f},
      {"a point inside", {2, 0}, {2, 0}, walls, false, "Wall", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eg::RaycastHit2D hit = world.Linecast(c.from, c.to, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, c.hit);
    EXPECT_NEAR(hit.point.x, c.pointX, 1e-4f);
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
  }
  EXPECT_EQ(world.Linecast({0, 0}, {3, 0}, walls).normal, Vector2(-1, 0));
  EXPECT_EQ(world.Linecast({1, 0}, {1, 1}, both).normal, Vector2(0, -1));  // against the cast

  eg::LogCapture log;
  EXPECT_EQ(world.layers().GetMask({"Wall", "Lava"}), walls);
  EXPECT_TRUE(log.Contains("PhysicsLayers: no layer named \"Lava\""));
}

// Several casts between two steps, as a bot makes in one frame, each see what code changed
// since the one before.
TEST_F(PhysicsWorldTest, LinecastsBetweenStepsSeeEveryChangeMadeByCode) {
  world.SetLayerName(8, "Wall");
  GameObject& wall = Wall("Wall", {2, 0}, {0.4f, 1});
  wall.layer = 8;
  const LayerMask walls = world.layers().GetMask({"Wall"});
  auto hitAt = [&] {
    eg::RaycastHit2D hit = world.Linecast({0, 0}, {3, 0}, walls);
    return hit ? hit.point.x : -1.0f;
  };
  EXPECT_NEAR(hitAt(), 1.8f, 1e-4f);
  wall.transform().SetPosition({1, 0});
  EXPECT_NEAR(hitAt(), 0.8f, 1e-4f);
  wall.transform().SetLocalScale({2, 1, 1});
  EXPECT_NEAR(hitAt(), 0.6f, 1e-4f);
  wall.layer = 0;
  EXPECT_EQ(hitAt(), -1.0f);
  wall.layer = 8;
  EXPECT_NEAR(hitAt(), 0.6f, 1e-4f);
  wall.GetComponent<eg::Collider2D>()->SetEnabled(false);
  EXPECT_EQ(hitAt(), -1.0f);
  wall.GetComponent<eg::Collider2D>()->SetEnabled(true);
  EXPECT_NEAR(hitAt(), 0.6f, 1e-4f);
  scene.Destroy(&wall);  // out at once, though the object lasts to the end of the step
  EXPECT_EQ(hitAt(), -1.0f);

  // A wall follows what it hangs under: a move, another parent, a scale.
  GameObject& frame = scene.CreateObject("Frame");
  GameObject& other = scene.CreateObject("Other");
  other.transform().SetPosition({-1, 0});
  GameObject& inner = Wall("Inner", {2, 0}, {0.4f, 1});
  inner.layer = 8;
  inner.transform().SetParent(&frame.transform());
  EXPECT_NEAR(hitAt(), 1.8f, 1e-4f);
  frame.transform().SetPosition({-0.5f, 0});
  EXPECT_NEAR(hitAt(), 1.3f, 1e-4f);
  inner.transform().SetParent(&other.transform(), false);
  EXPECT_NEAR(hitAt(), 0.8f, 1e-4f);
  other.transform().SetLocalScale({0.5f, 1, 1});  // now over the start of the line
  EXPECT_NEAR(hitAt(), 0.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, LayerMatrixLetsBulletsFlyOverWater) {
  world.SetLayerName(4, "Water");
  world.SetLayerName(10, "Bullet");
  world.SetLayerCollision(4, 10, false);
  Wall("Water", {1, 0}, {0.4f, 4}).layer = 4;
  Wall("Wall", {2, 0}, {0.4f, 4});
  GameObject& bullet = Box("Bullet", {0, 0.5f}, {0.1f, 0.1f});
  bullet.layer = 10;
  Body(bullet).SetBullet(true);
  Body(bullet).SetVelocity({8, 0});
  GameObject& tank = Box("Tank", {0, -1}, {0.76f, 0.76f});
  Body(tank).SetVelocity({2, 0});
  Step(25);
  ASSERT_EQ(Probe(bullet).hits.size(), 1u);
  EXPECT_EQ(Probe(bullet).hits[0].other, "Wall");
  ASSERT_EQ(Probe(tank).hits.size(), 1u);
  EXPECT_EQ(Probe(tank).hits[0].other, "Water");

  // A change of the matrix reaches shapes already in the world.
  world.SetLayerCollision(4, 10, true);
  bullet.transform().SetPosition({0, 0.5f});
  Body(bullet).SetVelocity({8, 0});
  Step(10);
  ASSERT_EQ(Probe(bullet).hits.size(), 2u);
  EXPECT_EQ(Probe(bullet).hits[1].other, "Water");
}

TEST_F(PhysicsWorldTest, TriggerOverlapFiresOnceOnEntry) {
  GameObject& item = Wall("Item", {1, 0}, {0.6f, 0.6f});
  item.GetComponent<eg::Collider2D>()->SetTrigger(true);
  GameObject& tank = Box("Tank", {0, 0}, {0.76f, 0.76f});
  Body(tank).SetVelocity({2, 0});
  Step(60);  // right through it: a trigger blocks nothing
  EXPECT_NEAR(tank.transform().position().x, 2.4f, 1e-4f);
  ASSERT_EQ(Probe(tank).hits.size(), 1u);
  EXPECT_TRUE(Probe(tank).hits[0].trigger);
  EXPECT_EQ(Probe(tank).hits[0].other, "Item");
  ASSERT_EQ(Probe(item).hits.size(), 1u);
  EXPECT_EQ(Probe(item).hits[0].other, "Tank");

  Body(tank).SetVelocity({-2, 0});  // back in: a new entry
  Step(30);
  EXPECT_EQ(Probe(tank).hits.size(), 2u);

  // A hidden item (collider off) is entered by nothing.
  item.GetComponent<eg::Collider2D>()->SetEnabled(false);
  Step(60);
  EXPECT_EQ(Probe(tank).hits.size(), 2u);
}

TEST_F(PhysicsWorldTest, DestroyedObjectSendsNoContactAfterItsStep) {
  // A bullet that touches two walls in one step and destroys itself on its first contact: the
  // second wall hears nothing, then or later. One that lives on is heard by both.
  for (bool destroys : {false, true}) {
    SCOPED_TRACE(destroys);
    const float x = destroys ? 5 : 0;
    GameObject& left = Wall("Left", {x - 0.5f, 0}, {0.4f, 1});
    GameObject& right = Wall("Right", {x + 0.5f, 0}, {0.4f, 1});
    GameObject& bullet = Box("Bullet", {x, 2}, {0.62f, 0.1f});
    int bulletHits = 0;
    Probe(bullet).onCollision = [&](const eg::Collision2D&) {
      ++bulletHits;
      if (destroys) scene.Destroy(&bullet);
    };
    Body(bullet).SetVelocity({0, -8});
    Step(20);
    EXPECT_EQ(Probe(left).hits.size() + Probe(right).hits.size(), destroys ? 1u : 2u);
    EXPECT_EQ(bulletHits, destroys ? 1 : 2);
  }
  EXPECT_EQ(Found(scene.Find("Bullet"), "Bullet").transform().position().x,
            0);  // only the other is gone
  EXPECT_EQ(world.bodyCount(), 5);

  // Destroyed just before the step that would have touched it: that step already leaves it
  // out, though the object itself is deleted only at the end of the step.
  GameObject& mover = Box("Mover", {-0.5f, 0.65f}, {0.2f, 0.2f});
  Body(mover).SetVelocity({0, -5});
  scene.Destroy(scene.Find("Left"));
  Step(20);
  EXPECT_TRUE(Probe(mover).hits.empty());
  EXPECT_LT(mover.transform().position().y, -0.5f);
}

TEST_F(PhysicsWorldTest, DeactivatedObjectLeavesTheWorldAndComesBack) {
  GameObject& wall = Wall("Wall", {1, 0}, {0.4f, 4});
  GameObject& tank = Box("Tank", {-1, 0}, {0.5f, 0.5f});
  Step();
  EXPECT_EQ(world.bodyCount(), 2);
  tank.SetActive(false);  // out at once, not at the next step
  EXPECT_EQ(world.bodyCount(), 1);
  EXPECT_FALSE(Body(tank).simulated());
  wall.SetActive(false);
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_FALSE(world.Linecast({0, 0}, {2, 0}));

  tank.SetActive(true);
  GameObject& mover = Box("Mover", {0, 0}, {0.5f, 0.5f});
  Body(mover).SetVelocity({3, 0});
  Step(30);
  EXPECT_TRUE(Probe(mover).hits.empty());  // through the wall's place
  EXPECT_EQ(world.bodyCount(), 2);         // the tank and the mover

  wall.SetActive(true);
  mover.transform().SetPosition({0, 0});
  Step(30);
  ASSERT_EQ(Probe(mover).hits.size(), 1u);
  EXPECT_EQ(Probe(mover).hits[0].other, "Wall");

  // Whichever side of a contact is told first deactivates the other: that one is not told.
  GameObject& x = Box("X", {-2, 3}, {0.5f, 0.5f});
  GameObject& y = Box("Y", {-1, 3}, {0.5f, 0.5f});
  Probe(x).onCollision = [&](const eg::Collision2D&) { y.SetActive(false); };
  Probe(y).onCollision = [&](const eg::Collision2D&) { x.SetActive(false); };
  Body(x).SetVelocity({5, 0});
  Step(10);
  EXPECT_EQ(Probe(x).hits.size() + Probe(y).hits.size(), 1u);
}

TEST_F(PhysicsWorldTest, ChildColliderIsAShapeOfTheParentsBody) {
  Wall("Wall", {2, 0}, {0.4f, 4});
  GameObject& tank = scene.CreateObject("Tank");
  auto& rb = tank.AddComponent<eg::Rigidbody2D>();
  rb.SetFixedRotation(true);
  auto& probe = tank.AddComponent<ContactProbe>();
  GameObject& nose = scene.CreateObject("Nose", &tank.transform());
  nose.transform().SetLocalPosition({0.5f, 0});
  nose.transform().SetLocalScale({0.5f, 0.5f, 1});
  auto& collider = nose.AddComponent<eg::BoxCollider2D>();  // 0.5 × 0.5 after scaling
  rb.SetVelocity({2, 0});
  Step(30);
  EXPECT_EQ(world.bodyCount(), 2);  // the wall's and one for the tank with its nose
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
  // The nose's right face stops at the wall's left face.
  EXPECT_NEAR(tank.transform().position().x + 0.75f, 1.8f, 0.02f);
  ASSERT_EQ(probe.hits.size(), 1u);  // told on the body's object too
  EXPECT_EQ(probe.hits[0].own, &collider);
}

TEST_F(PhysicsWorldTest, BodyFollowsAReparentThatLeavesTheSummedVersionAsItWas) {
  // Each chain's version is a sum of counters: moving X from under Q to under a P one lower,
  // keeping X's local pose, touches X once and so leaves X's sum where it was.
  GameObject& q = scene.CreateObject("Q");
  GameObject& p = scene.CreateObject("P");
  p.transform().SetPosition({3, 0});
  while (q.transform().version() != p.transform().version() + 1) q.transform().SetPosition({});
  GameObject& x = Box("X", {1, 0}, {0.5f, 0.5f});
  x.transform().SetParent(&q.transform(), false);
  Step();
  ASSERT_EQ(world.Linecast({1, -1}, {1, 1}, LayerMask::Everything()).collider,
            x.GetComponent<eg::Collider2D>());

  const unsigned before = x.transform().version();
  x.transform().SetParent(&p.transform(), false);
  ASSERT_EQ(x.transform().version(), before);
  ASSERT_EQ(x.transform().position().xy(), Vector2(4, 0));
  for (int steps : {0, 1}) {
    SCOPED_TRACE(steps);
    Step(steps);
    EXPECT_EQ(world.Linecast({4, -1}, {4, 1}, LayerMask::Everything()).collider,
              x.GetComponent<eg::Collider2D>());
    EXPECT_EQ(world.Linecast({1, -1}, {1, 1}, LayerMask::Everything()).collider, nullptr);
    EXPECT_EQ(x.transform().position().xy(), Vector2(4, 0));
  }
}

}  // namespace
