/*
 * Checks what the helpers reaching into Box2D's broad phase rely on: the linked version equals the
 * assumed one, and a proxy id from a tree query leads back to its fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Box2DInternals.h"

namespace {

TEST(Box2DInternalsTest, TheLinkedBox2DIsTheReleaseTheHelpersAssume) {
  EXPECT_EQ(b2_version.major, eg::box2d::kAssumedBox2D.major);
  EXPECT_EQ(b2_version.minor, eg::box2d::kAssumedBox2D.minor);
  EXPECT_EQ(b2_version.revision, eg::box2d::kAssumedBox2D.revision);
}

TEST(Box2DInternalsTest, TheTreeHoldsEachShapeAsAProxyOfItsFixture) {
  b2World world(b2Vec2(0, 0));
  b2BodyDef def;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(0.2f, 0.2f);
  b2Fixture* fixture = body->CreateFixture(&box, 1);
  const b2BroadPhase& broadPhase = eg::box2d::BroadPhaseOf(world);
  // CreateFixture puts the proxy in the tree at once, so no Step is needed first.
  ASSERT_EQ(broadPhase.GetProxyCount(), 1);
  struct Found {
    const b2BroadPhase& broadPhase;
    std::vector<const b2FixtureProxy*> proxies;
    bool QueryCallback(int32 id) {
      // Returning true afterwards keeps the query going, so a surplus proxy would fail the size
      // check below.
      proxies.push_back(&eg::box2d::ProxyOf(broadPhase, id));
      return true;
    }
  } found{broadPhase, {}};
  b2AABB around;
  around.lowerBound.Set(-1, -1);
  around.upperBound.Set(1, 1);
  broadPhase.Query(&found, around);
  ASSERT_EQ(found.proxies.size(), 1u);
  EXPECT_EQ(found.proxies[0]->fixture, fixture);
  EXPECT_EQ(found.proxies[0]->childIndex, 0);
}

}  // namespace
