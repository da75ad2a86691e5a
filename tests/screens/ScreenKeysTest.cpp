// The keys a desktop player uses: in battle they steer and fire and move no focus; on the menus
// the focus shows from the start on the screen's default button, so the first Enter acts, and
// comes back to it when the screen does; Left and Right turn pages; Escape goes back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battlefield/LevelCount.h"
#include "combat/PlayerController.h"
#include "engine/Canvas.h"
#include "engine/UiEventSystem.h"
#include "screens/ScreenRig.h"

namespace {

// Adds a keyboard player's view to the screen rig: what has the focus, what a key clicked, and a
// key held down. The inherited constructors let a test hand in a stored record.
struct KeysRig : ScreenRig {
  using ScreenRig::ScreenRig;

  // No focus comes back as an empty name, so tests can compare without checking for null.
  [[nodiscard]] std::string Focused() {
    const eg::Button* b = eg::UiEventSystem::Of(scene).focus().focused();
    return b ? b->gameObject().name : "";
  }
  // The last frame runs with the key up, so that the release is seen before the next key goes
  // down.
  void Hold(eg::Key key, double seconds) {
    scene.input.SetKey(key, true);
    Seconds(seconds);
    scene.input.SetKey(key, false);
    Frames(1);
  }
  /// The widget of the last click since record `from`, or "".
  [[nodiscard]] std::string LastClick(size_t from) const {
    // The trace keeps widget names inside quotation marks, so expected names must carry them too,
    // as in "\"BtnHome\"".
    const std::vector<std::string> clicks = Traced("input.click", from, "widget");
    return clicks.empty() ? "" : clicks.back();
  }
  // Sets the level directly instead of clicking its button, so a locked level or one on another
  // page can be played as well. 2.6 s outlasts the blocking layer, which goes at 2.5 s.
  void Battle(int level) {
    OpenLevelSelect();
    ui->SetLevelIndex(level);
    ui->PlayLevel();
    Seconds(2.6);
  }
};

}  // namespace

TEST(BattleKeys, SteerAndFireWithoutFocusingOrPressingAHudButton) {
  KeysRig r;
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  // An ASSERT, since the lines below dereference the instance.
  ASSERT_NE(PlayerController::instance, nullptr);
  const size_t from = r.trace.size();
  const float y = PlayerController::instance->transform().position().y;
  r.Hold(eg::Key::UpArrow, 0.5);
  EXPECT_GT(PlayerController::instance->transform().position().y, y);
  // The arrows are what moves the focus on the menus; here it must stay empty after each one.
  for (eg::Key key : {eg::Key::RightArrow, eg::Key::LeftArrow, eg::Key::DownArrow}) {
    r.Key(key);
    EXPECT_EQ(r.Focused(), "") << eg::Input::KeyName(key);
  }
  r.Key(eg::Key::Space);
  EXPECT_TRUE(r.scene.FindWithTag("Bullet"));
  r.Key(eg::Key::Enter);
  // Space and Enter were both pressed, yet the list holds one click: Space fires through the fire
  // button, and Enter finds nothing to press.
  EXPECT_EQ(r.Traced("input.click", from, "widget"), std::vector<std::string>{"\"FireButton\""});
  EXPECT_EQ(r.scene.time.timeScale, 1);
  EXPECT_FALSE(r.Shown("Pause"));
}

TEST(MenuKeys, EachScreenShowsItsDefaultFromTheStartAndTheFirstEnterPressesIt) {
  struct Case {
    const char* screen;
    const char* record;  // the stored passed levels, or null
    std::function<void(KeysRig&)> bringIn;
    const char* focused;
  };
  // On the level select the default is the highest level in the record, not the first button. With
  // [1,12] both the page and the focus go to 12, although 2 to 11 are locked.
  const Case cases[] = {
      {"title", nullptr, [](KeysRig& r) { r.Seconds(3.3); }, "BtnStart"},
      {"level select, levels 1 to 3", "[1,2,3]", [](KeysRig& r) { r.OpenLevelSelect(); },
       "LevelButton_3(Clone)"},
      {"level select, level 12 on the second page", "[1,12]",
       [](KeysRig& r) { r.OpenLevelSelect(); }, "LevelButton_12(Clone)"},
      {"settings over the title", nullptr,
       [](KeysRig& r) {
         r.Seconds(3.3);
         r.Click(r.ui->btnSetting.Get());
         r.Seconds(0.6);
       },
       "BtnBack"},
      {"tutorial", nullptr,
       [](KeysRig& r) {
         r.Seconds(3.3);
         r.Click(r.ui->btnTutorial.Get());
         r.Seconds(0.5);
       },
       "BtnNextTutorial"},
      {"pause", nullptr,
       [](KeysRig& r) {
         r.Battle(1);
         r.Key(eg::Key::Escape);
         r.Seconds(0.6);
       },
       "BtnResume"},
      {"won tally", nullptr,
       [](KeysRig& r) {
         r.Battle(1);
         r.WinLevel();
         r.Seconds(3.1);
       },
       "BtnNextLevel"},
      {"lost tally", nullptr,
       [](KeysRig& r) {
         r.Battle(1);
         r.LoseLevel();
       },
       "BtnRestart"},
      {"the last level's tally", nullptr,
       [](KeysRig& r) {
         // The last level's tally offers BtnEndGame where other won levels offer BtnNextLevel, and
         // it is given 4.6 s to settle instead of 3.1 s.
         r.Battle(kLevelCount);
         r.WinLevel();
         r.Seconds(4.6);
       },
       "BtnEndGame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // "[1,2,3]" becomes {"listLevelPassed":[1,2,3]}; a null record passes an empty function, which
    // leaves the table as a first launch finds it.
    KeysRig r(c.record ? ScreenRig::Record(std::string("{\"listLevelPassed\":") + c.record + "}")
                       : std::function<void(eg::SettingsTable&)>{});
    c.bringIn(r);
    // Read before any key is sent, so the focus is there from the start and not woken by the first
    // press.
    EXPECT_EQ(r.Focused(), c.focused);
    // Marked after the screen is up, so the clicks that led to it do not count.
    const size_t from = r.trace.size();
    r.Key(eg::Key::Enter);
    EXPECT_EQ(r.LastClick(from), std::string("\"") + c.focused + "\"");
  }
}

TEST(MenuKeys, ComingBackToAScreenPutsTheFocusBackOnItsDefault) {
  KeysRig r(ScreenRig::Record("{\"listLevelPassed\":[1,2,3]}"));
  r.Seconds(3.3);
  // Moves the focus off the default on purpose; otherwise finding BtnStart later would not show
  // that it had been put back.
  r.Key(eg::Key::DownArrow);
  ASSERT_EQ(r.Focused(), "BtnSetting");
  r.Key(eg::Key::Enter);
  r.Seconds(0.6);
  EXPECT_EQ(r.Focused(), "BtnBack");
  r.Key(eg::Key::Escape);
  r.Seconds(0.6);
  EXPECT_EQ(r.Focused(), "BtnStart");
  r.Key(eg::Key::Enter);
  r.Seconds(2.6);
  // The same step on the level select: 2 has the focus when the screen is left, 3 must have it on
  // return.
  r.Key(eg::Key::LeftArrow);
  ASSERT_EQ(r.Focused(), "LevelButton_2(Clone)");
  r.Key(eg::Key::Escape);  // back to the title, and on to the level select again
  r.Seconds(1);
  EXPECT_EQ(r.Focused(), "BtnStart");
  r.Key(eg::Key::Enter);
  r.Seconds(2.6);
  EXPECT_EQ(r.Focused(), "LevelButton_3(Clone)");
}

TEST(MenuKeys, LeftAndRightTurnTheTutorialsPages) {
  KeysRig r;
  r.Seconds(3.3);
  r.Click(r.ui->btnTutorial.Get());
  r.Seconds(0.5);
  for (eg::Key key : {eg::Key::RightArrow, eg::Key::RightArrow, eg::Key::LeftArrow}) r.Key(key);
  // Right, Right, Left takes the pages 1, 2, 3, 2.
  EXPECT_EQ(r.ui->tutorialPage(), 2);
  // The Left key turned the page without moving the focus to the previous arrow.
  EXPECT_EQ(r.Focused(), "BtnNextTutorial");
  r.Key(eg::Key::Escape);
  r.Seconds(0.5);
  EXPECT_FALSE(r.Shown("TutorialUI"));
  EXPECT_EQ(r.Focused(), "BtnStart");
}

TEST(MenuKeys, LeftAndRightAtTheEdgeOfALevelRowTurnThePage) {
  // Fifteen passed levels fill page one and the first two rows of page two, which leaves the whole
  // third page locked.
  KeysRig r(ScreenRig::Record("{\"listLevelPassed\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]}"));
  r.OpenLevelSelect();
  ASSERT_EQ(r.Focused(), "LevelButton_15(Clone)");  // levels 10 to 18, 15 ends the second row
  r.Key(eg::Key::RightArrow);
  EXPECT_EQ(r.ui->pageBegin(), 18);
  // Levels 19 on are locked: the focus goes where a key can press, the way back a page.
  EXPECT_EQ(r.Focused(), "BtnInitPreLevels");
  r.Key(eg::Key::Enter);
  EXPECT_EQ(r.ui->pageBegin(), 9);
  EXPECT_EQ(r.Focused(), "BtnInitPreLevels");  // there to press again
  // Goes from the page button into the grid, to the left end of its middle row: the rows are 10 to
  // 12, 13 to 15 and 16 to 18.
  r.Key(eg::Key::RightArrow);
  ASSERT_EQ(r.Focused(), "LevelButton_13(Clone)");
  r.Key(eg::Key::LeftArrow);  // the row's left edge: the first page, the same row's right end
  EXPECT_EQ(r.ui->pageBegin(), 0);
  // Level 6 ends the middle row of 1 to 9, so the focus keeps its row and enters from the side it
  // was moving from. Right then leads back to 13.
  EXPECT_EQ(r.Focused(), "LevelButton_6(Clone)");
  r.Key(eg::Key::RightArrow);
  EXPECT_EQ(r.ui->pageBegin(), 9);
  EXPECT_EQ(r.Focused(), "LevelButton_13(Clone)");
}

TEST(MenuKeys, EscapeOnTheGameOverTallyGoesHome) {
  KeysRig r;
  r.Battle(1);
  r.LoseLevel();
  const size_t from = r.trace.size();
  r.Key(eg::Key::Escape);
  EXPECT_EQ(r.LastClick(from), "\"BtnHome\"");
  r.Seconds(1.1);
  EXPECT_TRUE(r.Shown("Start"));
  // Home is the level page, not the title's start button, and after a loss level 1 is still the
  // default.
  EXPECT_EQ(r.Focused(), "LevelButton_1(Clone)");
}

TEST(InputTiming, TheBattleTakesKeysTheMomentItRunsAgainAndTheTitleTheMomentSettingsClose) {
  KeysRig r;
  r.Battle(1);
  r.Key(eg::Key::Escape);
  r.Seconds(0.6);
  ASSERT_EQ(r.scene.time.timeScale, 0);
  size_t from = r.trace.size();
  r.Key(eg::Key::Escape);
  // Checked with no wait after the key, because the keys that follow must arrive while the panel
  // is still on its way out.
  ASSERT_EQ(r.scene.time.timeScale, 1);
  r.Key(eg::Key::Space);  // the panel is still fading out
  EXPECT_EQ(r.Traced("input.click", from, "widget"),
            (std::vector<std::string>{"\"BtnResume\"", "\"FireButton\""}));
  // A key swallowed by a closing panel would be recorded as missed, so an empty list shows that
  // both got through.
  EXPECT_TRUE(r.Traced("input.missed", from).empty());
  r.Key(eg::Key::Escape);
  EXPECT_EQ(r.LastClick(from), "\"BtnPause\"");

  KeysRig title;
  title.Seconds(3.3);
  title.Click(title.ui->btnSetting.Get());
  title.Seconds(0.6);
  // This rig has a trace of its own, so the mark must be taken again.
  from = title.trace.size();
  title.Key(eg::Key::Enter);  // Back
  title.Key(eg::Key::Enter);  // START, at once
  // Both clicks in this order, with no wait between the keys, show that Back gives the title its
  // input at once.
  EXPECT_EQ(title.Traced("input.click", from, "widget"),
            (std::vector<std::string>{"\"BtnBack\"", "\"BtnStart\""}));
}

TEST(InputTiming, StartPressedDuringTheTitleEntranceLeavesNoTitleButtonBehind) {
  KeysRig r;
  r.Seconds(1.6);  // start is coming in; settings, tutorial and the corner buttons are not
  ASSERT_EQ(r.Focused(), "BtnStart");
  r.Key(eg::Key::Enter);
  // 1.6 + 3 s is well past the 3.3 s the entrance takes, so a part of it left running would have
  // brought its button in by now.
  r.Seconds(3);
  // Canvas positions count from the centre, so the bottom edge is minus half the height; a top
  // edge at or below it puts the whole button out of view.
  const float bottom = -eg::Canvas::SizeFor(r.scene.screen).y / 2;
  EXPECT_LE(r.ui->btnTutorial->gameObject().GetComponent<eg::RectTransform>()->CanvasRect().yMax(),
            bottom);
  // The corner buttons are hidden by fading, not by moving, so their alpha is checked instead of
  // their place.
  for (eg::GameObject* corner : {r.ui->btnRate.Get(), r.ui->btnLeaderBoard.Get()})
    EXPECT_EQ(corner->GetComponent<eg::Image>()->color.a, 0) << corner->name;
  EXPECT_EQ(r.scene.Find("Black_Background"), nullptr);
  // Back on the title every button is whole and in its place.
  r.Key(eg::Key::Escape);
  r.Seconds(1.5);
  // An entrance cut short could leave a button half grown or off its place, so scale and position
  // are both checked.
  for (eg::Button* b : {r.ui->btnStart.Get(), r.ui->btnSetting.Get(), r.ui->btnTutorial.Get()}) {
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1) << b->gameObject().name;
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 0) << b->gameObject().name;
  }
  EXPECT_FLOAT_EQ(r.ui->btnTutorial->transform().localPosition().y, -290);
  EXPECT_FLOAT_EQ(r.ui->btnLeaderBoard->GetComponent<eg::Image>()->color.a, 1);
}

TEST(MenuKeys, EscapeOnTheTitleAsksToQuitOnlyWithTheTitleInFront) {
  KeysRig r;
  r.Seconds(3.3);
  r.Key(eg::Key::Escape);
  r.Seconds(0.2);
  EXPECT_TRUE(r.Shown("QuitUI"));
  EXPECT_EQ(r.Focused(), "BtnQuitYes");
  // A second Escape takes the question back; it does not count as a yes.
  r.Key(eg::Key::Escape);
  r.Seconds(0.2);
  EXPECT_FALSE(r.Shown("QuitUI"));
  EXPECT_EQ(r.Focused(), "BtnStart");
  EXPECT_FALSE(r.scene.quitRequested);
  // Over the tutorial Escape closes it, and asks nothing.
  r.Click(r.ui->btnTutorial.Get());
  r.Seconds(0.5);
  r.Key(eg::Key::Escape);
  EXPECT_FALSE(r.Shown("QuitUI"));
  // The closing tutorial needs its time before the next Escape can belong to the title.
  r.Seconds(0.5);
  r.Key(eg::Key::Escape);
  // Sent right after the Escape: the question has its focus on Yes at once, so Enter answers it
  // without a wait.
  r.Key(eg::Key::Enter);
  EXPECT_TRUE(r.scene.quitRequested);
}
