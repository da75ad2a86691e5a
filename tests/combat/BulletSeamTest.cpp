#include <gtest/gtest.h>

#include <string>

#include "CombatRig.h"

namespace {

// Level 1's steel block: columns 10 to 13 of rows 11 and 12, x -0.8 to 0.8 and y -0.4 to 0.4,
// with its seam between the rows at y 0. Brick stands beyond it on every side a shell could
// leave it by: columns 16-17 to the right, 6-7 to the left, 10-13 of rows 15-16 above and of
// rows 7-8 below.
constexpr int kSteelColumns[] = {10, 11, 12, 13};
constexpr int kSteelRows[] = {11, 12};

int CountTiles(const eg::TileLayer& layer, int fromColumn, int toColumn, int fromRow, int toRow) {
  int n = 0;
  for (int row = fromRow; row <= toRow; ++row)
    for (int col = fromColumn; col <= toColumn; ++col) n += layer.HasTile(col, row);
  return n;
}

}  // namespace

TEST(BulletSeams, NoShellBelowTheTopLevelCrossesSteelWhereverItIsFired) {
  constexpr float kSkin = 0.02f, kHalf = CombatRig::kShell / 2;
  struct Spawn {
    const char* where;
    eg::Vector2 at;
    float angle;  // 0 up, 90 left, 180 down, -90 right
  };
  const Spawn spawns[] = {
      {"into the left face on the seam, just inside", {-0.8f - kHalf + 0.04f, 0}, -90},
      {"on the seam, deep inside", {-0.5f, 0}, -90},
      {"on the seam, touching the face", {-0.8f - kHalf, 0}, -90},
      {"on the seam, one skin away", {-0.8f - kHalf - kSkin, 0}, -90},
      {"inside one tile", {-0.7f, 0.2f}, -90},
      {"straddling the top corner", {-0.75f, 0.4f}, -90},
      {"straddling the bottom corner", {-0.75f, -0.4f}, -90},
      {"into the right face on the seam", {0.8f + kHalf - 0.04f, 0}, 90},
      {"up into a column seam, just inside", {-0.4f, -0.4f - kHalf + 0.04f}, 0},
      {"up on the middle seam, one skin away", {0, -0.4f - kHalf - kSkin}, 0},
      {"down into a column seam", {0.4f, 0.4f + kHalf - 0.04f}, 180},
      {"down from inside, at a corner of four tiles", {0, 0}, 180},
  };
  // One level for every case: a shell that stays out of the steel changes nothing there.
  CombatRig rig;
  rig.PlayLevel(1);
  auto* steel = rig.scene.FindWithTag("Steel")->GetComponent<eg::TileLayer>();
  auto* brick = rig.scene.FindWithTag("Brick")->GetComponent<eg::TileLayer>();
  for (int col : kSteelColumns)
    for (int row : kSteelRows) ASSERT_TRUE(steel->HasTile(col, row));
  const auto beyond = [&] {
    return CountTiles(*brick, 6, 7, 11, 12) + CountTiles(*brick, 16, 17, 11, 12) +
           CountTiles(*brick, 10, 13, 15, 16) + CountTiles(*brick, 10, 13, 7, 8);
  };
  ASSERT_EQ(beyond(), 24);
  const int steelTiles = steel->tileCount();
  for (const char* projectile : {"Bullet", "Bullet2", "EnemyBullet"}) {
    for (const Spawn& s : spawns) {
      SCOPED_TRACE(std::string(projectile) + ", " + s.where);
      eg::Ref<eg::GameObject> shot = rig.Fire(projectile, s.at, s.angle);
      for (int step = 0; shot && step < 60; ++step) rig.Step();
      EXPECT_FALSE(shot) << "still flying";
      EXPECT_EQ(steel->tileCount(), steelTiles);
      EXPECT_EQ(beyond(), 24) << "a shell came out beyond the steel";
    }
  }
}

TEST(BulletSeams, TheTopLevelShellCutsTheSteelItIsFiredIntoOnASeam) {
  CombatRig rig;
  rig.PlayLevel(1);
  auto* steel = rig.scene.FindWithTag("Steel")->GetComponent<eg::TileLayer>();
  eg::Ref<eg::GameObject> shot = rig.Fire("Bullet3", {-0.8f - 0.04f, 0}, -90);
  for (int step = 0; shot && step < 60; ++step) rig.Step();
  EXPECT_FALSE(shot);
  // Both tiles the shell straddles at the face, none beyond them.
  EXPECT_FALSE(steel->HasTile(10, 11));
  EXPECT_FALSE(steel->HasTile(10, 12));
  EXPECT_EQ(CountTiles(*steel, 11, 13, 11, 12), 6);
}

TEST(BulletSeams, TheEagleAndItsRingAreStruckWithinTheSameSkinAsTiles) {
  // A shell flying left along row 2 once the ring's top row is gone, its lower edge `gap` above
  // the tops of the eagle, the ring's side pieces and the brick beside them (all at y -4.0).
  // Within the skin it only passes them; nearer, it strikes the first: ring piece (13, 1).
  struct Case {
    float gap;
    bool rightPieceStands;
    int brickStruck;  // brick cells of rows 2 and 3 at column 9 cut: the shell went past all
  };
  const Case cases[] = {{0.02f, true, 1}, {0.015f, true, 1}, {0.01f, false, 0}, {0.0f, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    CombatRig rig;
    rig.PlayLevel(1);
    const auto pieces = [&](float minY, float maxY) {
      std::vector<eg::GameObject*> found;
      for (eg::GameObject* piece : rig.scene.FindGameObjectsWithTag("Base_Protector")) {
        const eg::Vector3 at = piece->transform().position();
        if (at.y > minY && at.y < maxY) found.push_back(piece);
      }
      return found;
    };
    for (eg::GameObject* top : pieces(-4.0f, -3.6f)) rig.scene.Destroy(top);
    rig.Step();
    ASSERT_EQ(pieces(-4.8f, -4.0f).size(), 4u);
    auto* brick = rig.scene.FindWithTag("Brick")->GetComponent<eg::TileLayer>();
    ASSERT_TRUE(brick->HasTile(9, 2));
    const float y = -4.0f + CombatRig::kShell / 2 + c.gap;
    eg::Ref<eg::GameObject> shot = rig.Fire("EnemyBullet", {0.6f, y}, 90);
    for (int step = 0; shot && step < 60; ++step) rig.Step();
    EXPECT_FALSE(shot);
    EXPECT_EQ(rig.gc->stateGame, GameController::state::PLAY);
    bool rightPiece = false;
    for (eg::GameObject* piece : pieces(-4.8f, -4.0f))
      rightPiece |=
          piece->transform().position().x > 0.4f && piece->transform().position().y > -4.4f;
    EXPECT_EQ(rightPiece, c.rightPieceStands);
    EXPECT_EQ(2 - brick->HasTile(9, 2) - brick->HasTile(9, 3), c.brickStruck);
  }
}
