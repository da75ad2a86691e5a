// The game controller's own operations: start-up, level furniture, the player tank's
// placement with its bodies and shields, the freeze end and the joystick rest.

#include <gtest/gtest.h>

#include "combat/TankLayout.h"
#include "engine/Log.h"
#include "screens/BattleRig.h"

using rig::BattleRig;

namespace {

// Reads the child's own switch, whether or not the tank above it is active. The child is picked by
// its index, so the order of children in the tank template matters.
bool Active(eg::GameObject* tank, int child) {
  return tank->transform().GetChild(child)->gameObject().activeSelf();
}

}  // namespace

TEST(GameController, StartAsksFor60FramesAndReadsTheVibrationSwitch) {
  struct Case {
    int stored;
    bool before, after;
  };
  // Stored 0 means on and 1 means off. Any other value leaves the switch alone, which takes two
  // cases with 5 to show: one that starts off and one that starts on.
  for (Case c :
       {Case{0, false, true}, Case{1, true, false}, Case{5, false, false}, Case{5, true, true}}) {
    // The values are set in the callback because the controller reads them at start-up; set after
    // construction they would come too late.
    BattleRig r([&](BattleRig& b) {
      b.table.SetInt("Vibrate", c.stored);
      b.gc->isVibrateOn = c.before;
    });
    EXPECT_EQ(r.scene.time.targetFrameRate, 60);
    EXPECT_EQ(r.gc->isVibrateOn, c.after) << "stored " << c.stored;
  }
}

TEST(GameController, FurnitureStandsAtItsAnchorsAndGoesAgain) {
  BattleRig r;
  // Anchors off the origin, so a clone left at the origin does not pass for placed.
  r.Named("InitWallSidePos")[0]->transform().SetPosition({0, 0.5f, 0});
  r.Named("InitBackgroundPos")[0]->transform().SetPosition({0, 0, 1});
  r.Named("BasePos")[0]->transform().SetPosition({0, -3, 0});
  r.gc->transform().SetPosition({0, -4.4f, 0});
  // Set away from both the controller's position and the anchor, so that the base can only pass by
  // using this value.
  r.gc->myBasePosition = {0, -4.2f, 0};
  r.gc->InitWallSide();
  r.gc->InitBaseProtector();
  r.gc->orderBG = 2;
  r.gc->InitBackGround();

  // Requires exactly one clone, standing unrotated at the given world position under the named
  // parent. A failed ASSERT leaves only this lambda, so the remaining objects are still checked.
  auto placed = [&](const char* name, eg::Vector3 at, const char* parent) {
    auto found = r.Named(name);
    ASSERT_EQ(found.size(), 1u) << name;
    const eg::Transform& t = found[0]->transform();
    EXPECT_EQ(t.position(), at) << name;
    EXPECT_EQ(t.rotation().euler, eg::Vector3{}) << name;
    ASSERT_NE(t.parent(), nullptr) << name;
    EXPECT_EQ(t.parent()->gameObject().name, parent) << name;
  };
  placed("WallSide(Clone)", {0, 0.5f, 0}, "InitWallSidePos");
  placed("Background_2(Clone)", {0, 0, 1}, "InitBackgroundPos");
  // The ring at the controller's own position, the base where its template stands.
  placed("BaseProtector(Clone)", {0, -4.4f, 0}, "BasePos");
  placed("Base(Clone)", {0, -4.2f, 0}, "BasePos");

  r.gc->DestroyWallSide();
  r.gc->DestroyOldBG();
  r.gc->DestroyBaseProtector();
  // Destroyed objects are looked for only after a frame has run.
  r.Frames(1);
  for (const char* name :
       {"WallSide(Clone)", "Background_2(Clone)", "BaseProtector(Clone)", "Base(Clone)"})
    EXPECT_TRUE(r.Named(name).empty()) << name;
}

TEST(GameController, ABackgroundIndexOutsideTheListPlacesNothingAndSaysSo) {
  BattleRig r;
  eg::LogCapture log;
  // The backgrounds are numbered 0 to 3, so 4 is the first index past the end.
  r.gc->orderBG = 4;
  r.gc->InitBackGround();
  EXPECT_TRUE(log.Contains("GameController: no background 4"));
  std::erase(r.contentErrors, "GameController: no background 4");  // the fault asked for
  for (const char* name :
       {"Background_0(Clone)", "Background_1(Clone)", "Background_2(Clone)", "Background_3(Clone)"})
    EXPECT_TRUE(r.Named(name).empty());
}

TEST(GameController, ThePlacedTankWaitsOneSecondBeforeItCanMoveOrBeHit) {
  BattleRig r;
  r.gc->playerLifeCount = 2;
  r.gc->InitPlayerEffect();
  // The tank exists as soon as this returns, but with its controller and collider switched off. A
  // delayed step turns both on a second later.
  r.gc->WaitForInitPlayer();
  eg::GameObject* tank = r.gc->clonePlayer.Get();
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->transform().position(), (eg::Vector3{-1.6f, -4.4f, 0}));
  EXPECT_EQ(tank->transform().parent(), nullptr);
  EXPECT_EQ(r.ui->playerLifeText->text, "2");
  EXPECT_EQ(r.Named("AppearEffect(Clone)").size(), 1u);
  EXPECT_FALSE(tank->GetComponent<PlayerController>()->enabled());
  EXPECT_FALSE(tank->GetComponent<eg::BoxCollider2D>()->enabled());

  // 0.95 and then 0.1 seconds close in on the one-second mark from both sides, so a wait that is
  // too short fails as well as one that is too long.
  r.Seconds(0.95);
  EXPECT_FALSE(tank->GetComponent<PlayerController>()->enabled());
  r.Seconds(0.1);
  EXPECT_TRUE(tank->GetComponent<PlayerController>()->enabled());
  EXPECT_TRUE(tank->GetComponent<eg::BoxCollider2D>()->enabled());
  r.Seconds(0.8);  // the fades of the placement sprite and the body are done
  EXPECT_EQ(tank->transform()
                .GetChild(PlayerTankLayout::kPlacement)
                ->gameObject()
                .GetComponent<eg::SpriteRenderer>()
                ->color.a,
            1.0f);
  EXPECT_EQ(tank->transform()
                .GetChild(PlayerTankLayout::BodyChild(1))
                ->gameObject()
                .GetComponent<eg::SpriteRenderer>()
                ->color.a,
            1.0f);
}

TEST(GameController, TheBodyFollowsTheStoredBulletLevel) {
  struct Case {
    int bulletLevel;
    bool body1, body2, body3;
  };
  // Outside 1-3 the bodies stay as the template has them (only body 1 on).
  for (Case c :
       {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true},
        Case{0, true, false, false}, Case{7, true, false, false}}) {
    BattleRig r;
    // Stored before the tank is placed, since the placement chooses the body from this value.
    r.table.SetInt("CountLevel", c.bulletLevel);
    // Starts off so that the true expected at the end must come from the placement.
    r.gc->isShield = false;
    r.PlacePlayer();
    eg::GameObject* tank = r.gc->clonePlayer.Get();
    EXPECT_EQ(Active(tank, PlayerTankLayout::BodyChild(1)), c.body1) << "level " << c.bulletLevel;
    EXPECT_EQ(Active(tank, PlayerTankLayout::BodyChild(2)), c.body2) << "level " << c.bulletLevel;
    EXPECT_EQ(Active(tank, PlayerTankLayout::BodyChild(3)), c.body3) << "level " << c.bulletLevel;
    // The shield visual and the spawn shield come whatever the level.
    EXPECT_TRUE(Active(tank, PlayerTankLayout::kShield));
    // The shield shows only if its object is active and its renderer is enabled, so both are
    // checked.
    EXPECT_TRUE(tank->transform()
                    .GetChild(PlayerTankLayout::kShield)
                    ->gameObject()
                    .GetComponent<eg::SpriteRenderer>()
                    ->enabled);
    EXPECT_TRUE(r.gc->isShield);
  }
}

TEST(GameController, ATankGoneDuringTheWaitIsNotBroughtIn) {
  BattleRig r;
  r.gc->isShield = false;
  r.gc->InitPlayerEffect();
  r.gc->WaitForInitPlayer();
  r.scene.Destroy(r.gc->clonePlayer.Get());
  // Runs past the one-second mark, where the delayed step finds its tank gone and must do nothing.
  r.Seconds(1.1);
  EXPECT_FALSE(r.gc->clonePlayer);
  EXPECT_FALSE(r.gc->isShield);  // no spawn shield was started
}

TEST(GameController, APickUpShieldDuringTheSpawnShieldIsCutShortByIt) {
  BattleRig r;
  // Both shields last this long: the first runs from 0 to 3 and the second, picked up at 1, to 4.
  r.gc->shieldTime = 3;
  r.PlacePlayer();  // spawn shield until t = 3
  eg::GameObject* shieldVisual =
      &r.gc->clonePlayer->transform().GetChild(PlayerTankLayout::kShield)->gameObject();
  // Created after the tank is placed, so "FIRST" and "AFTER" can only come from the pick-up's
  // timer, which logs one at its start and the other at its end.
  eg::LogCapture log;
  r.Seconds(1);
  r.gc->isAlreadyShield = true;         // the pick-up, as the shield item does it
  r.gc->CallFunctionShieldItemTimer();  // until t = 4
  EXPECT_TRUE(log.Contains("FIRST"));

  r.Seconds(2.1);  // t = 3.1: the spawn shield's end wins
  // Both timers switch the same isShield flag, so the earlier end turns the shield off although
  // the pick-up has almost a second left. isAlreadyShield belongs to the pick-up alone and stays
  // set until its own timer ends at 4.
  EXPECT_FALSE(r.gc->isShield);
  EXPECT_FALSE(shieldVisual->activeSelf());
  EXPECT_TRUE(r.gc->isAlreadyShield);
  EXPECT_FALSE(log.Contains("AFTER"));

  r.Seconds(1);  // t = 4.1
  EXPECT_TRUE(log.Contains("AFTER"));
  EXPECT_FALSE(r.gc->isAlreadyShield);
}

TEST(GameController, TheShieldTimerEndsCleanlyWithoutATank) {
  BattleRig r;
  r.gc->isAlreadyShield = true;
  r.gc->CallFunctionShieldItemTimer();
  // The timer raises the shield by itself; with no tank there is just no visual to switch.
  EXPECT_TRUE(r.gc->isShield);
  r.Seconds(r.gc->shieldTime + 0.1);
  EXPECT_FALSE(r.gc->isShield);
  EXPECT_FALSE(r.gc->isAlreadyShield);
}

TEST(GameController, TheFreezeEndsEightSecondsAfterThePickUpAndStandsStillWhilePaused) {
  BattleRig r;
  r.gc->cantMove = r.gc->isAlreadyFreeze = true;
  r.gc->CallFunctionCantMove();
  // With the time scale at 0 the ten seconds of frames add nothing to the game clock. If the
  // freeze ran on real time, it would be over by the next check.
  r.scene.time.timeScale = 0;
  r.Seconds(10);
  EXPECT_TRUE(r.gc->cantMove);
  r.scene.time.timeScale = 1;
  // The count starts from zero here, since the pause used up none of it: 7.9 seconds is still
  // frozen, 8.1 is not.
  r.Seconds(7.9);
  EXPECT_TRUE(r.gc->cantMove);
  r.Seconds(0.2);
  EXPECT_FALSE(r.gc->cantMove);
  EXPECT_FALSE(r.gc->isAlreadyFreeze);
}

TEST(GameController, ReturnJoystickRecentresTheStickAndClearsTheFlags) {
  BattleRig r;
  r.PlacePlayer();
  PlayerController* player = PlayerController::instance;
  ASSERT_NE(player, nullptr);
  player->isTouchUp = player->isTouchLeft = true;
  eg::RectTransform* knob = r.ui->moveJoyStick->handle.Get();
  ASSERT_NE(knob, nullptr);
  // The knob is moved by hand, without any touch, so the reset has to put it back even when no
  // drag is under way.
  knob->SetAnchoredPosition({30, 20});
  r.gc->ReturnJoystick();
  EXPECT_FALSE(player->isTouchUp || player->isTouchDown || player->isTouchLeft ||
               player->isTouchRight);
  EXPECT_EQ(knob->anchoredPosition(), eg::Vector2{});
  EXPECT_EQ(r.ui->moveJoyStick->Direction(), eg::Vector2{});
}

TEST(GameController, ReturnJoystickWithNeitherStickNorTankChangesNothing) {
  BattleRig r;
  r.scene.Destroy(&r.ui->moveJoyStick->gameObject());
  r.Frames(1);
  // No tank has been placed in this test, so there is no player. Together with the destroyed stick
  // this leaves ReturnJoystick nothing to work on, and it must pass over both without logging.
  ASSERT_EQ(PlayerController::instance, nullptr);
  eg::LogCapture log;
  r.gc->ReturnJoystick();
  EXPECT_TRUE(log.lines().empty());
}
