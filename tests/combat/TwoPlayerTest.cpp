#include <gtest/gtest.h>

#include <string>

#include "CombatRig.h"
#include "game/PlayerTwoSeat.h"

namespace {

// Both players in, both tanks controllable and unshielded.
struct TwoRig : CombatRig {
  TwoRig() {
    Box({0, 0}, 4.8f, "");
    gc->players.Join(false);
    BringInPlayer();
    one = gc->clonePlayer.Get();
    two = gc->players.two.tank().Get();
  }

  // An enemy shell from above onto `tank`; steps until it strikes, then on to 0.4 s.
  void ShootAt(eg::GameObject* tank) {
    const eg::Vector3 p = tank->transform().position();
    eg::Ref<eg::GameObject> shot = Fire("EnemyBullet", {p.x, p.y + 2}, 180);
    int steps = 0;
    for (; shot && steps < 20; ++steps) Step();
    Step(20 - steps);
  }
  // Shoots whatever tank player `number` has now, until its lives are gone.
  void ShootOut(int number) {
    PlayerSeat& seat = gc->players.Seat(number);
    for (int shots = 0; shots < 5 && seat.lives() > 0 && seat.tank(); ++shots) {
      ShootAt(seat.tank().Get());
      RunFor(1.0 + gc->shieldTime + 0.1);
    }
  }
  // A shell of player `number`'s from `at`, flying `angle` degrees.
  eg::Ref<eg::GameObject> Shell(int number, eg::Vector2 at, float angle) {
    eg::GameObject* shell = Fire("Bullet", at, angle);
    if (number == 2) shell->layer = content::GameLayers::Player2Bullet;
    return shell;
  }

  eg::Ref<eg::GameObject> one;
  eg::Ref<eg::GameObject> two;
};

}  // namespace

TEST(TwoPlayers, BothTanksArriveAtTheirPlacesWithSplitKeysAndPlayerOneKeepsTheInstances) {
  TwoRig rig;
  ASSERT_TRUE(rig.one);
  ASSERT_TRUE(rig.two);
  EXPECT_EQ(rig.two->transform().position(), PlayerTwoSeat::kPlace);
  EXPECT_EQ(rig.one->transform().position(), (eg::Vector3{-1.6f, -4.4f, 0}));
  auto* first = rig.one->GetComponent<PlayerController>();
  auto* second = rig.two->GetComponent<PlayerController>();
  EXPECT_EQ(PlayerController::instance, first);
  EXPECT_TRUE(first->enabled() && second->enabled());
  EXPECT_EQ(first->upKey, eg::Key::W);
  EXPECT_EQ(first->rightKey, eg::Key::D);
  EXPECT_EQ(second->upKey, eg::Key::SecondUp);
  EXPECT_EQ(second->leftKey, eg::Key::SecondLeft);

  // The arrows move player 2 only, W player 1 only; the trace tells which tank moved.
  rig.scene.input.SetKey(eg::Key::SecondUp, true);
  rig.Step(10);
  rig.scene.input.SetKey(eg::Key::SecondUp, false);
  rig.Step();
  rig.scene.input.SetKey(eg::Key::W, true);
  rig.Step(10);
  rig.scene.input.SetKey(eg::Key::W, false);
  rig.Step();
  EXPECT_NEAR(rig.two->transform().position().y, -4.4f + 0.5f, 0.06f);
  EXPECT_NEAR(rig.one->transform().position().y, -4.4f + 0.5f, 0.06f);
  std::vector<std::string> moves;
  for (const auto& r : rig.trace)
    if (r["kind"] == "tank.move")
      moves.push_back(std::to_string(r.value("player", 1)) + r["heading"].get<std::string>());
  EXPECT_EQ(moves, (std::vector<std::string>{"1none", "2none", "2up", "2none", "1up", "1none"}));

  // Each gun fires its own shells; player 1's gun stays the shoot control's.
  rig.gc->players.Fire(rig.gc->players.two);
  ASSERT_NE(Shoot::instance, nullptr);
  EXPECT_EQ(Shoot::instance->transform().parent()->parent(), &rig.one->transform());
  EXPECT_EQ(rig.CountNamed("Bullet(Clone)"), 1);
  EXPECT_EQ(rig.Named("Bullet(Clone)").at(0)->layer, content::GameLayers::Player2Bullet);
}

TEST(TwoPlayers, TheGameGoesOnUntilBothAreOutOfLives) {
  TwoRig rig;
  rig.trace.clear();
  rig.ShootOut(2);
  EXPECT_EQ(rig.gc->players.two.lives(), 0);
  EXPECT_TRUE(rig.gc->players.two.out);
  EXPECT_FALSE(rig.gc->players.two.tank());
  EXPECT_EQ(rig.gc->stateGame, GameController::state::PLAY);
  EXPECT_TRUE(rig.gc->clonePlayer) << "player 1 plays on";
  EXPECT_EQ(rig.gc->playerLifeCount, 3);
  // Records about player 2's tank say so; player 1's say nothing.
  int explodes2 = 0;
  for (const auto& r : rig.trace)
    if (r["kind"] == "sound.play" && r["name"] == "explode") explodes2 += r.value("player", 1) == 2;
  EXPECT_EQ(explodes2, 3);

  rig.ShootOut(1);
  EXPECT_EQ(rig.gc->stateGame, GameController::state::GAMEOVER);
}

TEST(TwoPlayers, PlayerOneOutLeavesPlayerTwoPlaying) {
  TwoRig rig;
  rig.ShootOut(1);
  EXPECT_TRUE(rig.gc->players.one.out);
  EXPECT_EQ(rig.gc->stateGame, GameController::state::PLAY);
  EXPECT_TRUE(rig.gc->players.two.tank());
  // The next level's start places only the one still playing.
  rig.BringInPlayers();
  EXPECT_FALSE(rig.gc->clonePlayer);
  ASSERT_TRUE(rig.gc->players.two.tank());
  rig.ShootOut(2);
  EXPECT_EQ(rig.gc->stateGame, GameController::state::GAMEOVER);
}

TEST(TwoPlayers, ShellsStopAtTheOtherPlayersTankAndDoNoHarm) {
  for (int shooter : {1, 2}) {
    TwoRig rig;
    eg::GameObject* target = shooter == 1 ? rig.two.Get() : rig.one.Get();
    const eg::Vector3 p = target->transform().position();
    eg::Ref<eg::GameObject> shell = rig.Shell(shooter, {p.x, p.y + 2}, 180);
    rig.Step(30);
    EXPECT_FALSE(shell) << "player " << shooter << "'s shell stopped";
    EXPECT_EQ(rig.gc->playerLifeCount, 3);
    EXPECT_EQ(rig.gc->players.two.lives(), 3);
    EXPECT_TRUE(rig.one && rig.two);
  }
}

TEST(TwoPlayers, KillsAndPickUpsCountForTheirTakerAndSumOnTheScore) {
  TwoRig rig;
  rig.gc->cantMove = true;  // the target holds still
  const eg::Vector3 p = rig.two->transform().position();
  rig.SpawnEnemy(2, {p.x, p.y + 3});
  rig.Shell(2, {p.x, p.y + 1}, 0);
  rig.Step(30);
  EXPECT_EQ(rig.gc->score, 200);
  EXPECT_EQ(rig.gc->players.PointsOf(2), 200);
  EXPECT_EQ(rig.gc->players.PointsOf(1), 0);
  EXPECT_EQ(rig.gc->players.KillsOf(2, 2), 1);
  EXPECT_EQ(rig.gc->players.KillsOf(1, 2), 0);
  EXPECT_EQ(rig.gc->enemy2Killed, 1) << "the level's count holds both";

  // A life crate under player 2's tank is player 2's life and points.
  rig.scene.Instantiate("LifeItem", rig.two->transform().position(), eg::Rotation::identity());
  rig.Step();
  EXPECT_EQ(rig.gc->players.two.lives(), 4);
  EXPECT_EQ(rig.gc->playerLifeCount, 3);
  EXPECT_EQ(rig.gc->players.PointsOf(2), 700);
  EXPECT_EQ(rig.gc->score, 700);

  // An upgrade raises player 2's bullet level, not the stored one.
  rig.scene.Instantiate("UpgradeItem", rig.two->transform().position(), eg::Rotation::identity());
  rig.Step();
  EXPECT_EQ(rig.gc->players.two.bulletLevel(), 2);
  EXPECT_EQ(GameData::GetLevelBullet(), 1);
}
