// Every beat of the screens' timelines and the battle's, to the frame: the title's entrance,
// the start click, a level's start, the win's tally, the game over, the next level and the
// player's arrival. Each beat is timed from the frame of the action that starts its timeline.

#include <gtest/gtest.h>

#include <string>

#include "combat/PlayerController.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "screens/ScreenRig.h"
#include "support/Beats.h"

namespace {

// Counts a null object as not shown, and an object under a hidden parent as not shown too, since
// the whole chain of parents must be active. The watches can therefore pass a Ref's Get() without
// checking it first.
bool Active(const eg::GameObject* go) {
  return go && go->activeInHierarchy();
}
bool Active(const eg::Component* c) {
  return c && c->gameObject().activeInHierarchy();
}
// False both while there is no tank and while the tank is there with its PlayerController
// disabled, so a wait on it covers the arrival from an empty field to steering.
bool InControl(const ScreenRig& r) {
  const eg::GameObject* tank = r.gc->clonePlayer.Get();
  return tank && tank->GetComponent<PlayerController>()->enabled();
}
bool ControlButtonsLive(const ScreenRig& r) {
  const eg::GameObject* buttons = r.scene.Find("UIE - ControlllerButtons");
  return buttons && buttons->GetComponent<eg::CanvasGroup>()->interactable;
}
// A plane where planes set out: the last level's may still be on its way.
bool NewPlane(const ScreenRig& r) {
  const eg::GameObject* plane = r.scene.Find("Airplane(Clone)");
  return plane && plane->transform().position().x > 6;
}
float LocalY(const eg::Component* c) {
  return c->transform().localPosition().y;
}

// Presses `widget`; its release plays in the first frame `Run` plays, the mark of the beats.
void Press(ScreenRig& r, const eg::GameObject* widget) {
  ASSERT_NE(widget, nullptr);
  auto* rect = widget->GetComponent<eg::RectTransform>();
  ASSERT_NE(rect, nullptr) << widget->name;
  r.scene.input.PointerDown(rect->ScreenRect().center());
  // The press gets a frame of its own and is still down on return. PlayFrom with `releasing` set
  // lifts it; without that the click is not completed and its timeline does not start.
  r.Frames(1);
}
void Press(ScreenRig& r, const eg::Component* widget) {
  Press(r, widget ? &widget->gameObject() : nullptr);
}
// The frame of the action, then frames to `seconds` after it.
void PlayFrom(ScreenRig& r, Beats& beats, double seconds, bool releasing = false) {
  bool first = true;
  beats.Run(seconds, [&] {
    // Lifting before the first Frames(1) puts the click into that frame, which is beat 0 of
    // FromNextFrame; lifted after it, the beats would come a frame late.
    if (first && releasing) r.scene.input.PointerUp();
    first = false;
    r.Frames(1);
  });
}
// Beats timed from the next frame, the one the action plays in.
Beats FromNextFrame(const ScreenRig& r) {
  // time.time is the time of the last frame played, here the press. The release plays one kFrame
  // later, so that later time is the origin. A test that acts by a direct call between frames
  // takes time.time itself.
  return Beats(r.scene, r.trace, r.scene.time.time + Beats::kFrame);
}

}  // namespace

TEST(Timeline, TheTitleBringsItsButtonsInOneByOne) {
  ScreenRig r;  // one frame played: the title started in it
  Beats b(r.scene, r.trace, r.scene.time.time);
  const float startY = LocalY(r.ui->btnStart.Get()), settingY = LocalY(r.ui->btnSetting.Get()),
              tutorialY = LocalY(r.ui->btnTutorial.Get());
  b.Watch("start moves", [&] { return LocalY(r.ui->btnStart.Get()) != startY; });
  b.Watch("setting moves", [&] { return LocalY(r.ui->btnSetting.Get()) != settingY; });
  b.Watch("tutorial moves", [&] { return LocalY(r.ui->btnTutorial.Get()) != tutorialY; });
  b.Watch("leaderboard shows", [&] { return Active(r.ui->btnLeaderBoard.Get()); });
  b.Watch("intro gone", [&] { return r.scene.Find("Black_Background") == nullptr; });
  PlayFrom(r, b, 4);
  // A move shows only once the height differs, so a button due at 1.2 s is expected one frame
  // later. The leaderboard is watched for being active and is due at 2.7 s itself, with no frame
  // added.
  EXPECT_TRUE(b.StateAt("start moves", 1.2 + Beats::kFrame));
  EXPECT_TRUE(b.StateAt("setting moves", 1.8 + Beats::kFrame));
  EXPECT_TRUE(b.StateAt("tutorial moves", 2.3 + Beats::kFrame));
  EXPECT_TRUE(b.StateAt("leaderboard shows", 2.7));
  EXPECT_TRUE(b.StateAt("intro gone", 3.25 + Beats::kFrame));
}

TEST(Timeline, TheStartClickOpensTheLevelSelect) {
  ScreenRig r;
  r.Seconds(3.3);
  Press(r, r.ui->btnStart.Get());
  Beats b = FromNextFrame(r);
  b.Watch("blocked", [&] { return r.Blocking(); });
  b.Watch("arrows show", [&] { return Active(r.ui->LRcontroller.Get()); });
  b.Watch("buttons built", [&] { return !r.LevelButtons().empty(); });
  b.Watch("unblocked", [&] { return r.Blocking() == false; });
  PlayFrom(r, b, 3, true);
  EXPECT_TRUE(b.SoundAt("buttonstart", 0));
  EXPECT_TRUE(b.StateAt("blocked", 0));
  // The buttons exist 2.3 s before the layer lifts at 2.5 s, so a test that wants to click one has
  // to wait for the layer, not for the buttons.
  EXPECT_TRUE(b.StateAt("buttons built", 0.2));
  EXPECT_TRUE(b.StateAt("arrows show", 0.8));
  EXPECT_TRUE(b.SoundAt("smoke", 1.3));
  EXPECT_TRUE(b.StateAt("unblocked", 2.5));
}

TEST(Timeline, ALevelStartsBehindTheCurtainsAndThePlaneFlies) {
  ScreenRig r;
  r.OpenLevelSelect();
  Press(r, r.LevelButton(1));
  Beats b = FromNextFrame(r);
  b.Watch("caption shows", [&] { return Active(r.ui->levelTextInChangingScreen.Get()); });
  b.Watch("old buttons gone", [&] { return r.LevelButtons().empty(); });
  b.Watch("curtains gone", [&] { return !Active(r.ui->upCurtain.Get()); });
  b.Watch("plane", [&] { return NewPlane(r); });
  b.Watch("unblocked", [&] { return r.Blocking() == false; });
  b.Watch("in control", [&] { return InControl(r); });
  PlayFrom(r, b, 4.5, true);
  EXPECT_TRUE(b.SoundAt("click", 0));
  EXPECT_TRUE(b.StateAt("caption shows", 0.8));
  EXPECT_TRUE(b.SoundAt("ready", 1.0));
  EXPECT_TRUE(b.RecordAt("ui.hide", "Start", 1.0));
  EXPECT_TRUE(b.StateAt("old buttons gone", 1.1));
  EXPECT_TRUE(b.StateAt("curtains gone", 2.5));
  EXPECT_TRUE(b.StateAt("unblocked", 2.5));
  EXPECT_TRUE(b.SoundAt("airplane", 2.8));
  EXPECT_TRUE(b.StateAt("plane", 2.8));
  EXPECT_TRUE(b.StateAt("in control", 2.0));
}

TEST(Timeline, TheWinsTallyBringsInTheNextButtonLaterAboveLevelTen) {
  // One level from each side of the rule: up to ten the next button is due at 3.0 s, so 3 gives
  // 3.0, while 11 gives 4.5.
  for (int level : {3, 11}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ScreenRig r;
    r.OpenLevelSelect();
    // Set and started by direct calls, since a fresh record opens on the page of levels 1 to 9,
    // which has no button for 11.
    r.ui->SetLevelIndex(level);
    r.ui->PlayLevel();
    r.Seconds(2.6);
    Beats b(r.scene, r.trace, r.scene.time.time);
    b.Watch("fireworks", [&] { return r.scene.Find("FireWork_0(Clone)") != nullptr; });
    b.Watch("next shows", [&] { return Active(r.ui->btnNextLevel.Get()); });
    r.WinLevel();
    PlayFrom(r, b, 5);
    EXPECT_TRUE(b.SoundAt("victory", 0));
    EXPECT_TRUE(b.RecordAt("ui.show", "Total", 0));
    EXPECT_TRUE(b.StateAt("fireworks", 0.5));
    EXPECT_TRUE(b.StateAt("next shows", level <= 10 ? 3.0 : 4.5));
  }
}

TEST(Timeline, TheGameOverBannerGivesWayToTheTally) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  Beats b(r.scene, r.trace, r.scene.time.time);
  // The steps of LoseLevel without its 3.2 s wait, which would already have played past the
  // banner's end at 3.0 s.
  r.gc->stateGame = GameController::state::GAMEOVER;
  r.gc->CheckGameOver();
  PlayFrom(r, b, 3.5);
  EXPECT_TRUE(b.SoundAt("gameover", 0));
  EXPECT_TRUE(b.RecordAt("ui.show", "GameOver", 0));
  EXPECT_TRUE(b.RecordAt("ui.hide", "GameOver", 3.0));
  EXPECT_TRUE(b.SoundAt("lose", 3.0));
}

TEST(Timeline, TheNextLevelClosesRebuildsAndOpensWhileThePlaneFlies) {
  ScreenRig r(ScreenRig::Record("{\"listLevelPassed\":[1,7]}"));
  r.OpenLevelSelect();
  r.PlayFromSelect(7);
  r.WinLevel();
  r.Seconds(3.1);
  Press(r, r.ui->btnNextLevel.Get());
  Beats b = FromNextFrame(r);
  b.Watch("touch back", [&] { return r.scene.input.multiTouchEnabled; });
  b.Watch("controls live", [&] { return ControlButtonsLive(r); });
  b.Watch("curtains gone", [&] { return !Active(r.ui->upCurtain.Get()); });
  b.Watch("plane", [&] { return NewPlane(r); });
  b.Watch("unblocked", [&] { return r.Blocking() == false; });
  b.Watch("tank comes", [&] { return r.gc->clonePlayer.Get() != nullptr; });
  b.Watch("in control", [&] { return InControl(r); });
  PlayFrom(r, b, 5, true);
  EXPECT_TRUE(b.SoundAt("ready", 0));
  EXPECT_TRUE(b.RecordAt("ui.hide", "Total", 0));
  EXPECT_TRUE(b.StateAt("touch back", 1.3));
  EXPECT_TRUE(b.StateAt("controls live", 2.0));
  EXPECT_TRUE(b.StateAt("curtains gone", 3.0));
  EXPECT_TRUE(b.SoundAt("airplane", 2.8));
  EXPECT_TRUE(b.StateAt("plane", 2.8));
  EXPECT_TRUE(b.StateAt("unblocked", 3.5));
  EXPECT_TRUE(b.StateAt("tank comes", 3.0));
  // The tank is there from 3.0 s but steers only a second later, the same second an arrival
  // through BringIn takes in the test below; the layer is already gone at 3.5 s.
  EXPECT_TRUE(b.StateAt("in control", 4.0));
}

TEST(Timeline, ThePlayersTankComesInAndIsShieldedForThreeSeconds) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  r.Seconds(3);  // the first arrival's shield is over
  ASSERT_FALSE(r.gc->players.one.shield());
  r.gc->DestroyPlayerTanks();
  r.Frames(1);
  Beats b(r.scene, r.trace, r.scene.time.time);
  b.Watch("in control", [&] { return InControl(r); });
  bool raised = false;
  // shield() is also false before the shield first goes up, so `raised` remembers that it has been
  // up. Without it, "shield down" would be true from the first frame.
  b.Watch("shield up", [&] { return raised = raised || r.gc->players.one.shield(); });
  b.Watch("shield down", [&] { return raised && !r.gc->players.one.shield(); });
  r.gc->BringIn(r.gc->players.one);
  ASSERT_NE(r.gc->clonePlayer.Get(), nullptr) << "the tank shows at once";
  PlayFrom(r, b, 4.5);
  EXPECT_TRUE(b.StateAt("in control", 1.0));
  EXPECT_TRUE(b.StateAt("shield up", 1.0));
  // The three seconds run from the moment of control, not from BringIn: 1.0 + 3.0 puts the end at
  // 4.0 s, inside the 4.5 s played.
  EXPECT_TRUE(b.StateAt("shield down", 1.0 + 3.0));
}
