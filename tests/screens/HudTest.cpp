// The battle HUD: steering flags from the joystick with the stored dead zone, the joystick's
// look, the enemy counters, and the clean-up between rounds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "engine/Log.h"
#include "screens/BattleRig.h"

using rig::BattleRig;
using testing::ElementsAre;

namespace {

/// Holds the pointer on the joystick at (h, v) of its radius.
void Hold(BattleRig& r, float h, float v) {
  // The flag is needed besides the event below: a frame that finds the pointer up rests the stick
  // again.
  r.scene.input.pointer.down = true;
  auto* area = r.ui->moveJoyStick->gameObject().GetComponent<eg::RectTransform>();
  // Unscaled at the canvas centre, so a tie between the axes stays exact.
  area->SetAnchoredPosition({0, 0});
  // Stops below the root, which has no parent and keeps its own scale.
  for (eg::Transform* t = area->transform().parent(); t && t->parent(); t = t->parent())
    t->SetLocalScale({1, 1, 1});
  // The offsets are halves of the rect, so h = 1 is its right edge and h = 0.5 lies a quarter of
  // the width from the centre.
  const eg::Rect rect = area->rect();
  eg::PointerEvent e;
  e.canvasPosition = area->LocalToCanvas(
      {rect.center().x + h * rect.size().x / 2, rect.center().y + v * rect.size().y / 2});
  // Handed straight to the joystick, so no hit test or covering layer has a say.
  r.ui->moveJoyStick->OnPointerDown(e);
}

// Joins the letters in a fixed order, so comparing with "R" also proves the other three flags off;
// two at once would read "UR".
std::string Flags(const PlayerController& p) {
  std::string s;
  if (p.isTouchUp) s += "U";
  if (p.isTouchDown) s += "D";
  if (p.isTouchLeft) s += "L";
  if (p.isTouchRight) s += "R";
  return s;
}

float Alpha(const eg::Ref<eg::GameObject>& go) {
  return go->GetComponent<eg::Image>()->color.a;
}

}  // namespace

// Each axis is held against the dead zone by itself and must exceed it: (0.2, 0.25) is 0.32 long
// yet steers nowhere, and 0.3 exactly is still inside. Outside it the longer axis wins, so (0.5,
// 0.4) gives right, and the tie (-0.5, 0.5) goes to the vertical.
TEST(Hud, TheJoystickSetsOneDirectionOutsideTheDeadZone) {
  struct Case {
    float h, v;
    const char* flags;
  };
  BattleRig r;
  r.PlacePlayer();
  PlayerController& player = *PlayerController::instance;
  // The cases are chosen around this stored value and mean nothing with another.
  ASSERT_EQ(r.table.GetFloat("SensitivityReal"), 0.3f);
  // All cases run on one tank, so each frame must also clear the flag of the case before; the last
  // one expects none straight after a left.
  for (Case c : {Case{0.2f, 0.25f, ""}, Case{0.5f, 0.4f, "R"}, Case{-0.5f, 0.5f, "U"},
                 Case{0.1f, -0.31f, "D"}, Case{-0.6f, 0.1f, "L"}, Case{0.3f, -0.3f, ""}}) {
    Hold(r, c.h, c.v);
    r.Frames(1);
    EXPECT_EQ(Flags(player), c.flags) << c.h << ", " << c.v;
  }
  // A smaller dead zone steers with a lighter touch.
  r.table.SetFloat("SensitivityReal", 0.16f);
  // 0.2 now passes 0.16 while 0.1 does not; with the first dead zone this touch steered nowhere.
  Hold(r, 0.2f, 0.1f);
  r.Frames(1);
  EXPECT_EQ(Flags(player), "R");
}

TEST(Hud, ReleasingThePointerRestsTheJoystickTheSameFrame) {
  BattleRig r;
  r.PlacePlayer();
  Hold(r, 0.9f, 0);
  r.Frames(1);
  ASSERT_EQ(Flags(*PlayerController::instance), "R");
  // Only the flag changes and no release event is sent, so the frame itself has to notice it.
  r.scene.input.pointer.down = false;
  r.Frames(1);
  EXPECT_EQ(Flags(*PlayerController::instance), "");
  EXPECT_EQ(r.ui->moveJoyStick->Direction(), eg::Vector2{});
}

TEST(Hud, TheJoystickShowsAtHalfAlphaOnlyWhileThereIsATank) {
  BattleRig r;
  r.Frames(1);
  EXPECT_EQ(Alpha(r.gc->bgJoyStick), 0);
  EXPECT_EQ(Alpha(r.gc->handleJoyStick), 0);
  EXPECT_FALSE(r.gc->playerJoystick->GetComponent<eg::Image>()->enabled);
  r.PlacePlayer();
  Hold(r, 0, 0);  // released, the frame only rests the stick
  r.Frames(1);
  EXPECT_EQ(Alpha(r.gc->bgJoyStick), 0.5f);
  EXPECT_EQ(Alpha(r.gc->handleJoyStick), 0.5f);
  EXPECT_TRUE(r.gc->playerJoystick->GetComponent<eg::Image>()->enabled);
  r.scene.Destroy(r.gc->clonePlayer.Get());
  // Destroyed objects go at the end of a frame, so a second frame gives the HUD a step without the
  // tank.
  r.Frames(2);
  EXPECT_EQ(Alpha(r.gc->bgJoyStick), 0);
  EXPECT_FALSE(r.gc->playerJoystick->GetComponent<eg::Image>()->enabled);
}

TEST(Hud, EnemyCountTextShowsTheCountsStillToCome) {
  BattleRig r;
  r.lc->enemyTank1Count = 10;
  // The labels are filled by this call, not by setting the count.
  r.ui->EnemyCountText();
  EXPECT_EQ(r.ui->enemy1CountText->text, "10");
  EXPECT_EQ(r.ui->enemy2CountText->text, "0");
  EXPECT_EQ(r.ui->enemy3CountText->text, "0");
  EXPECT_EQ(r.ui->enemy4CountText->text, "0");
}

// Checks both directions for each clean-up: the listed tags are gone and the others remain. Player
// and Base_Protector are on no list, so a plain object with the Player tag outlives even
// CheckItemsLeft, which removes the placed tank in the next test.
TEST(Cleanup, EachClearsItsOwnKindsOnly) {
  struct Case {
    void (UIController::*clean)();
    std::vector<const char*> cleared;
  };
  const std::vector<const char*> all = {"Enemy",   "Item",           "Bullet",
                                        "Bullet2", "Bullet3",        "EnemyBullet",
                                        "Player",  "GameplayEffect", "Base_Protector"};
  for (const Case& c :
       {Case{&UIController::CheckEnemiesLeft, {"Enemy"}},
        Case{&UIController::CheckItemsLeft2, {"Item"}},
        Case{&UIController::CheckBulletsLeft, {"Bullet", "Bullet2", "Bullet3", "EnemyBullet"}},
        Case{&UIController::CheckItemsLeft,
             {"Enemy", "Item", "Bullet", "Bullet2", "Bullet3", "EnemyBullet", "GameplayEffect"}}}) {
    // A fresh scene per case, as the clean-up before has emptied part of the last one.
    BattleRig r;
    for (const char* tag : all) r.Tagged(tag, tag);
    (r.ui->*c.clean)();
    r.Frames(1);
    for (const char* tag : all) {
      // The string_view makes the search compare the text; two const char pointers would compare
      // by address.
      const bool cleared =
          std::find(c.cleared.begin(), c.cleared.end(), std::string_view(tag)) != c.cleared.end();
      EXPECT_EQ(r.Named(tag).empty(), cleared) << tag;
    }
  }
}

TEST(Cleanup, CheckItemsLeftEndsAFreezeAndTheTankWithItsPendingPlacement) {
  BattleRig r;
  r.PlacePlayer();
  r.scene.CreateObject("Freeze_Effect(Clone)");
  r.gc->cantMove = r.gc->isAlreadyFreeze = true;
  // Due in 1 s while only one frame follows, so its absence at the end means it was cancelled, not
  // that it ran.
  r.ui->Invoke("CallFunctionInitPlayer", 1);
  eg::LogCapture log;
  r.ui->CheckEnemiesLeft();
  EXPECT_THAT(log.lines(), ElementsAre("1stDesEnemies"));
  r.ui->CheckItemsLeft();
  r.Frames(1);
  EXPECT_TRUE(r.Named("Freeze_Effect(Clone)").empty());
  EXPECT_FALSE(r.gc->cantMove);
  EXPECT_TRUE(r.gc->isAlreadyFreeze);  // its own timer clears it
  EXPECT_FALSE(r.gc->clonePlayer);
  EXPECT_FALSE(r.ui->IsInvoking("CallFunctionInitPlayer"));
  // The warning is hidden even when none was shown.
  EXPECT_THAT(r.Traced("ui.hide"), ElementsAre("WarningUI"));
}
