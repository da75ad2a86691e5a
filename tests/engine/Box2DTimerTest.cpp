/*
 * Pins down that the linked Box2D's timer reads zero even after a real wait, so the world's
 * profile stays zero while it simulates.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <chrono>
#include <thread>

namespace {

TEST(Box2DTimerTest, TheProfileStaysZeroWhileTheWorldSteps) {
  b2Timer timer;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(timer.GetMilliseconds(), 0.0f);

  b2World world(b2Vec2(0, 0));
  // The boxes are 0.8 wide, so they start 0.1 apart; closing at 6 units a second, they meet within
  // one 0.02 step.
  for (float x : {0.0f, 0.9f}) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, 0);
    def.linearVelocity.Set(x > 0 ? -3.0f : 3.0f, 0);
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    world.CreateBody(&def)->CreateFixture(&box, 1);
  }
  for (int i = 0; i < 20; ++i) world.Step(0.02f, 8, 3);
  const b2Profile& p = world.GetProfile();
  for (float part : {p.step, p.collide, p.solve, p.solveInit, p.solveVelocity, p.solvePosition,
                     p.broadphase, p.solveTOI})
    EXPECT_EQ(part, 0.0f);
  EXPECT_NE(world.GetContactCount(), 0);  // the step did real work
}

}  // namespace
