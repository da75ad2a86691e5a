// Widgets parked beyond the screen's edge (the HUD's side panels before they slide in, the title
// buttons beside the level select, a level page below the title) are out of a player's reach:
// a press at their spot does nothing, even where no panel or blocking layer covers it.

#include <gtest/gtest.h>

#include <functional>

#include "screens/ScreenRig.h"

namespace {

struct Case {
  const char* what;
  std::function<void(ScreenRig&)> setUp;
  std::function<eg::GameObject*(ScreenRig&)> target;
};

}  // namespace

TEST(OutOfReach, APressWhereAParkedWidgetWaitsDoesNothing) {
  auto title = [](ScreenRig& r) { r.Seconds(3.3); };
  auto select = [](ScreenRig& r) { r.OpenLevelSelect(); };
  const Case cases[] = {
      {"pause button on the title", title,
       [](ScreenRig& r) { return &r.ui->btnPause->gameObject(); }},
      {"settings button beside the level select", select,
       [](ScreenRig& r) { return &r.ui->btnSetting->gameObject(); }},
      {"start button beside the level select", select,
       [](ScreenRig& r) { return &r.ui->btnStart->gameObject(); }},
      // A page left below the title, the settings panel open over it.
      {"level button behind the settings panel",
       [](ScreenRig& r) {
         r.Seconds(3.3);
         r.Click(r.ui->btnSetting.Get());
         r.ui->InitLevelsPanel();
         r.Seconds(0.6);
       },
       [](ScreenRig& r) { return r.LevelButton(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRig r;
    c.setUp(r);
    eg::GameObject* target = c.target(r);
    ASSERT_NE(target, nullptr);
    const bool paused = r.Shown("Pause");
    const size_t before = r.trace.size();
    r.Click(target);
    r.Seconds(0.6);
    EXPECT_EQ(r.Count("sound.play", "click", before), 0);
    EXPECT_EQ(r.Shown("Pause"), paused);
    EXPECT_FALSE(r.Blocking());
    EXPECT_EQ(r.scene.time.timeScale, 1);
    EXPECT_EQ(r.ui->selectedLevel(), 0);
    EXPECT_FALSE(r.ui->upCurtain->activeSelf());
  }
}

TEST(OutOfReach, TheBattleControlsWaitForALevelToLoad) {
  ScreenRig r;
  r.Seconds(3.3);
  // Keys and focus reach a button wherever it is, so the switch, not the screen's edge, holds.
  EXPECT_FALSE(r.ui->btnPause->IsInteractable());
  EXPECT_FALSE(r.ui->btnShoot->IsInteractable());
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  EXPECT_TRUE(r.ui->btnPause->IsInteractable());
  EXPECT_TRUE(r.ui->btnShoot->IsInteractable());
}

// The start button waits beside the level select while the chosen level loads; pressed there,
// its entrance would switch the controls off after the level had switched them on.
TEST(OutOfReach, ALevelLoadingKeepsItsControlsOn) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.Click(r.LevelButton(1));
  r.Seconds(0.3);
  r.Click(r.ui->btnStart.Get());
  r.Seconds(2.6);
  EXPECT_FALSE(r.Shown("Start"));
  EXPECT_TRUE(r.ui->btnPause->IsInteractable());
  EXPECT_TRUE(r.ui->btnShoot->IsInteractable());
  r.Click(r.ui->btnPause.Get());
  EXPECT_TRUE(r.Shown("Pause"));
}
