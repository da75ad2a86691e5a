#pragma once
// What the physics world reads of Box2D beyond its documented calls: the broad phase's tree,
// walked directly for line casts, and the fixture proxies it keeps as the tree's user data.
// Both are laid out as in Box2D 2.4.1; another release may move them, and a test compares
// the linked library's version with kAssumedBox2D.

#include <box2d/box2d.h>

namespace eg::box2d {

/// The Box2D release these helpers are written against, as the library's b2_version reports
/// it: release 2.4.1 left its version at 2.4.0.
inline constexpr b2Version kAssumedBox2D{2, 4, 0};

/// The world's broad phase, whose tree holds one proxy per shape child.
[[nodiscard]] inline const b2BroadPhase& BroadPhaseOf(const b2World& world) {
  return world.GetContactManager().m_broadPhase;
}

/// The proxy behind a tree entry: its fixture and the child of the fixture's shape.
[[nodiscard]] inline const b2FixtureProxy& ProxyOf(const b2BroadPhase& broadPhase, int32 proxyId) {
  return *static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
}

}  // namespace eg::box2d
