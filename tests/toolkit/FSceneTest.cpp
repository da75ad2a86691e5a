/*
 * Checks the F helpers that need a live scene, namely random draws, sibling queries and object
 * descriptions, and the Group that shows objects by name. The fixture's scene has a fixed seed, so
 * a second generator with that seed can predict the draws. Objects are created in a deliberate
 * order, since sibling positions and the printed indices depend on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "toolkit/F.h"
#include "toolkit/Group.h"

namespace {

class Tank : public eg::Behaviour {};

class FScene : public ::testing::Test {
 protected:
  // Without a parent the object becomes a root of the scene.
  eg::GameObject& Make(const char* name, eg::GameObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  // The seed must match the one given to the twin generator in the random test.
  eg::Scene scene{7};
};

// The twin has to draw in the same order as F: one Value for Rand, two Range calls for the vector,
// x first, and one Value for Rand(percent).
TEST_F(FScene, RandomDrawsComeFromTheSceneGenerator) {
  eg::Random same(7);
  EXPECT_EQ(F::Rand(), same.Value());
  // Drawn in separate statements because C++ leaves the order of evaluation of function arguments
  // open.
  const float x = same.Range(-1.0f, 1.0f);
  const float y = same.Range(-1.0f, 1.0f);
  EXPECT_EQ(F::GetRandomVector(), eg::Vector2(x, y));
  const float next = same.Value();
  EXPECT_EQ(F::Rand(0.5f), next < 0.5f);

  eg::LogCapture log;
  EXPECT_TRUE(F::Rand(1.5f));
  EXPECT_FALSE(F::Rand(0));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"_percent > 1"});
}

// A plain TEST, so no fixture scene exists. Rand(2) is false here although a percent above 1
// otherwise gives true, and both messages are logged.
TEST(FRandom, WithoutASceneDrawsNothing) {
  ASSERT_EQ(eg::Scene::CurrentOrNull(), nullptr);
  eg::LogCapture log;
  EXPECT_EQ(F::Rand(), 0.0f);
  EXPECT_FALSE(F::Rand(2));
  EXPECT_EQ(log.Count("_F.Rand: no current scene"), 2);
  EXPECT_TRUE(log.Contains("_percent > 1"));
}

TEST_F(FScene, MiddleSiblings) {
  eg::GameObject& row = Make("Row");
  eg::GameObject& a = Make("A", &row);
  eg::GameObject& b = Make("B", &row);
  eg::GameObject& c = Make("C", &row);
  EXPECT_FALSE(F::IsInMiddle(nullptr));
  EXPECT_FALSE(F::IsInMiddle(&row.transform()));  // no parent
  EXPECT_FALSE(F::IsInMiddle(&a.transform()));    // first child
  EXPECT_TRUE(F::IsInMiddle(&b.transform()));
  EXPECT_FALSE(F::IsInMiddle(&c.transform()));  // no next sibling

  a.transform().SetPosition({0, 0, 0});
  c.transform().SetPosition({4, 2, 0});
  // A quarter of the way from A (0, 0) to C (4, 2) is (1, 0.5). C itself has no next sibling, so
  // the second call leaves it in place.
  F::SetMiddlePosition(&b.transform(), 0.25f);
  EXPECT_EQ(b.transform().position(), eg::Vector3(1, 0.5f, 0));
  F::SetMiddlePosition(&c.transform(), 0.5f);
  EXPECT_EQ(c.transform().position(), eg::Vector3(4, 2, 0));
}

// An index such as 2/2 counts only siblings of the same name: HUD is a third root but does not
// make it 2/3, and Tank, alone of its name, gets no index.
TEST_F(FScene, DescriptionsOfAnObject) {
  Make("Level");  // a second root of the same name
  eg::GameObject& level = Make("Level");
  Make("HUD");
  eg::GameObject& tank = Make("Tank", &level);
  Make("Gun", &tank);
  eg::GameObject& gun = Make("Gun", &tank);
  Tank& script = tank.AddComponent<Tank>();

  EXPECT_EQ(F::ScenePath(gun), "Level/Tank/Gun");
  const std::string siblings =
      "----> Scene\n"
      "--------> Level: 2/2\n"
      "------------> Tank\n"
      "----------------> Gun: 2/2\n";
  EXPECT_EQ(F::SiblingIndexString(gun), siblings);

  const std::string tankPath = "----> Scene\n--------> Level: 2/2\n------------> Tank\n";
  // With a message the path shares the header line; with an empty one it moves to the line below.
  EXPECT_EQ(F::GoInfo(script, "hit"),
            "[Tank.GoInfo(): \"Tank\"]      :::      Level/Tank\nhit\n// Path:\n" + tankPath);
  EXPECT_EQ(F::GoInfo(script, ""), "[Tank.GoInfo(): \"Tank\"]\nLevel/Tank\n// Path:\n" + tankPath);
}

TEST_F(FScene, GroupShowsOneName) {
  eg::GameObject& one = Make("Enemy_1");
  eg::GameObject& two = Make("Enemy_2");
  eg::GameObject& twoAgain = Make("Enemy_2");
  eg::GameObject& gone = Make("Enemy_2");
  Group group{{&one, &two, &twoAgain, &gone}};
  // The group was filled while this object lived. Running a frame completes the destruction, so
  // Show then meets an entry whose object is gone and has to pass over it.
  scene.Destroy(&gone);
  scene.Frame(eg::Scene::kHeadlessFrame);

  group.Show("Enemy_2");
  EXPECT_FALSE(one.activeSelf());
  EXPECT_TRUE(two.activeSelf());
  EXPECT_TRUE(twoAgain.activeSelf());
  group.Show("Enemy_1");
  EXPECT_TRUE(one.activeSelf());
  EXPECT_FALSE(two.activeSelf());
  EXPECT_FALSE(twoAgain.activeSelf());
}

}  // namespace
