#include <gtest/gtest.h>

#include "CombatRig.h"
#include "combat/TankLayout.h"

namespace {

// A controller on an object of its own, with the grid given before it wakes.
PlayerController& MakeController(eg::Scene& scene, std::vector<float> xGrid, float gridWidth) {
  eg::GameObject& go = scene.CreateObject("Tank");
  go.SetActive(false);
  auto& pc = go.AddComponent<PlayerController>();
  pc.gridWidth = gridWidth;
  pc.xGrid = std::move(xGrid);
  pc.yGrid = pc.xGrid;
  go.SetActive(true);
  return pc;
}

}  // namespace

TEST(PlayerGrid, OffsetsBecomeWorldLinesByRepeatedAddition) {
  CombatRig rig;
  PlayerController& pc = MakeController(rig.scene, std::vector<float>(4, 0.0f), 1.0f);
  ASSERT_EQ(pc.xGrid.size(), 4u);
  EXPECT_FLOAT_EQ(pc.xGrid[0], -4.8f);
  EXPECT_FLOAT_EQ(pc.xGrid[1], -3.8f);
  EXPECT_FLOAT_EQ(pc.xGrid[2], -2.8f);
  EXPECT_FLOAT_EQ(pc.xGrid[3], -1.8f);
  EXPECT_EQ(pc.yGrid, pc.xGrid);

  // The game's own grid: 0.4 apart from -4.4 to 4.4.
  PlayerController& game = MakeController(rig.scene, std::vector<float>(23, 0.4f), 0.4f);
  EXPECT_NEAR(game.xGrid.front(), -4.4f, 1e-5f);
  EXPECT_NEAR(game.xGrid.back(), 4.4f, 1e-5f);
}

TEST(PlayerGrid, SnapAcrossTheWayOfTravel) {
  struct Case {
    std::vector<float> lines;
    float x;
    float expected;
  };
  const Case cases[] = {
      {{0, 1, 2, 3}, 1.2f, 1.0f},     // near the lower line
      {{0, 1, 2, 3}, 1.8f, 2.0f},     // near the upper line
      {{0, 1, 2, 3}, 1.5f, 1.5f},     // too far from both
      {{0, 1, 2, 3}, 1.0f, 1.0f},     // on a line: the cell above, no move
      {{0, 1, 1.4f, 3}, 1.2f, 1.4f},  // a narrow cell: the upper line wins
      {{0, 1, 2, 3}, 2.75f, 3.0f},    // exactly a quarter off
      {{0, 1, 2, 3}, 7.0f, 0.0f},     // outside every cell: bounds 0 and 0 pull it to 0
  };
  for (const Case& c : cases) {
    CombatRig rig;
    PlayerController& pc = MakeController(rig.scene, {}, 0.4f);
    pc.xGrid = c.lines;
    pc.transform().SetPosition({c.x, 0.3f, 5});
    pc.checkPos();
    pc.roundXPosition();
    const eg::Vector3 p = pc.transform().position();
    EXPECT_EQ(p.x, c.expected) << "x " << c.x;
    EXPECT_EQ(p.y, 0.3f);
    if (p.x != c.x) {
      EXPECT_EQ(p.z, 0.0f) << "a snap puts z at 0";
    }
  }
}

TEST(PlayerGrid, CellScanKeepsTheLastMatchingPair) {
  CombatRig rig;
  PlayerController& pc = MakeController(rig.scene, {}, 0.4f);
  pc.xGrid = {0, 1, 2, 3};
  pc.yGrid = {0, 1, 2, 3};
  pc.transform().SetPosition({2, 0.5f, 0});
  pc.checkPos();
  EXPECT_EQ(pc.curXgrid, 2);
  EXPECT_EQ(pc.nextXgrid, 3);
  EXPECT_EQ(pc.curYgrid, 0);
  EXPECT_EQ(pc.nextYgrid, 1);
  pc.transform().SetPosition({-1, 9, 0});
  pc.checkPos();  // outside: the previous cell stays
  EXPECT_EQ(pc.curXgrid, 2);
  EXPECT_EQ(pc.nextYgrid, 1);
}

struct PlayerSteps : testing::Test {
  CombatRig rig;
  PlayerController* pc = nullptr;
  eg::Animator* tread = nullptr;

  void SetUp() override {
    pc = &rig.BringInPlayer();
    pc->xGrid = {0, 1, 2, 3};
    pc->yGrid = {0, 1, 2, 3};
    pc->transform().SetPosition({1.2f, 1.8f, 0});
    tread = pc->moveAnimation[0].Get();
  }
  [[nodiscard]] float BodyAngle(int bulletLevel) const {
    return pc->transform().GetChild(PlayerTankLayout::BodyChild(bulletLevel))->localEulerAngles().z;
  }
};

TEST_F(PlayerSteps, KeyAndTouchBothMoveInOneStep) {
  rig.scene.input.SetKey(pc->upKey, true);
  pc->isTouchRight = true;
  rig.Step();
  const eg::Vector3 p = pc->transform().position();
  // Up: x snapped to 1, y + 0.05; right: y 1.85 snapped to 2, x + 0.05.
  EXPECT_NEAR(p.x, 1.05f, 1e-5f);
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_EQ(BodyAngle(1), -90);
  EXPECT_TRUE(tread->enabled());
}

TEST_F(PlayerSteps, FirstHeldKeyWinsAndAKeyOnlyStepEndsWithTheTreadsOff) {
  rig.scene.input.SetKey(pc->downKey, true);
  rig.scene.input.SetKey(pc->leftKey, true);
  rig.Step();
  const eg::Vector3 p = pc->transform().position();
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_NEAR(p.y, 1.75f, 1e-5f);
  EXPECT_EQ(BodyAngle(1), 180);
  EXPECT_FALSE(tread->enabled());
}

TEST_F(PlayerSteps, NoInputNoMove) {
  tread->SetEnabled(true);
  rig.Step(5);
  EXPECT_EQ(pc->transform().position(), eg::Vector3(1.2f, 1.8f, 0));
  EXPECT_FALSE(tread->enabled());
}

TEST_F(PlayerSteps, OnlyTheBodyOfTheStoredLevelTurns) {
  rig.table.SetInt("CountLevel", 3);
  pc->isTouchLeft = true;
  rig.Step();
  EXPECT_EQ(BodyAngle(3), 90);
  EXPECT_EQ(BodyAngle(1), 0);
  EXPECT_TRUE(pc->moveAnimation[2]->enabled());

  rig.table.SetInt("CountLevel", 7);  // no body of that level: the tank still moves
  const float x = pc->transform().position().x;
  pc->isTouchLeft = true;  // the screen's joystick return clears it every frame
  rig.Step();
  EXPECT_NEAR(pc->transform().position().x, x - 0.05f, 1e-5f);
  EXPECT_EQ(BodyAngle(3), 90);
}

// One physics step of the game's own tank on its own grid, lines 0.4 apart through 0. Across
// its way the tank is put on a line within 0.25 of it, the upper line first: 0.15 past a line
// is where the next one takes over.
TEST(PlayerMove, OneStepOnTheGameGrid) {
  struct Case {
    const char* what;
    eg::Vector2 from;
    const char* keys;  // held keys: U up, D down, L left
    bool touchRight;
    eg::Vector2 to;
    float facing;
  };
  const Case cases[] = {
      {"up, on a line", {0, 0}, "U", false, {0, 0.05f}, 0},
      {"up, near the line below", {0.1f, 0}, "U", false, {0, 0.05f}, 0},
      {"up, just short of the boundary", {0.149f, 0}, "U", false, {0, 0.05f}, 0},
      {"up, just past the boundary", {0.151f, 0}, "U", false, {0.4f, 0.05f}, 0},
      {"right touch, near the line above", {0, 0.3f}, "", true, {0.05f, 0.4f}, -90},
      {"up key, then right touch", {0.1f, 0}, "U", true, {0.05f, 0}, -90},
      {"down and left keys: down only", {0, 0}, "DL", false, {0, -0.05f}, 180},
      {"no input", {0.1f, 0.1f}, "", false, {0.1f, 0.1f}, 180},
  };
  CombatRig rig;
  PlayerController& pc = rig.BringInPlayer();
  for (const Case& c : cases) {
    pc.transform().SetPosition({c.from.x, c.from.y, 0});
    const std::string keys = c.keys;
    rig.scene.input.SetKey(pc.upKey, keys.find('U') != std::string::npos);
    rig.scene.input.SetKey(pc.downKey, keys.find('D') != std::string::npos);
    rig.scene.input.SetKey(pc.leftKey, keys.find('L') != std::string::npos);
    pc.isTouchRight = c.touchRight;
    rig.Step();
    const eg::Vector3 p = pc.transform().position();
    EXPECT_NEAR(p.x, c.to.x, 1e-4f) << c.what;
    EXPECT_NEAR(p.y, c.to.y, 1e-4f) << c.what;
    EXPECT_EQ(pc.transform().GetChild(PlayerTankLayout::BodyChild(1))->localEulerAngles().z,
              c.facing)
        << c.what;
  }
}
