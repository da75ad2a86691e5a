// Pause and settings: time stopping 0.5 s after the pause click and going on at once on
// resume, the settings over the title, the sound and vibration switches, the sensitivity at
// its limits, the tutorial's pages, and the keys that stand for these buttons.

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/GameData.h"
#include "screens/ScreenRig.h"
#include "services/AudioController.h"
#include "support/Found.h"

namespace {

/// A level in progress with the player in control.
struct BattleScreen : ScreenRig {
  // Tests built on this rig begin with level 1 already running, so their waits count from a battle
  // in progress and not from the title.
  BattleScreen() {
    OpenLevelSelect();
    PlayFromSelect(1);
  }
  // Reads the switch of the group that holds the battle buttons, not the buttons themselves: a
  // CanvasGroup that is not interactable takes its whole subtree out of play.
  [[nodiscard]] bool ControlsOn() const {
    return Found(scene.Find("UIE - ControlllerButtons"), "UIE - ControlllerButtons")
        .GetComponent<eg::CanvasGroup>()
        ->interactable;
  }
};

/// Opens the settings panel over the title.
void OpenSettings(ScreenRig& r) {
  // The first wait lets the title's entrance finish, as the settings button comes in late; the
  // second outlasts the panel's slide, during which a blocking layer takes the input.
  r.Seconds(3.3);
  r.Click(r.ui->btnSetting.Get());
  r.Seconds(0.6);
}

}  // namespace

TEST(Pause, TimeStopsHalfASecondAfterTheClickAndGoesOnAtOnceOnResume) {
  BattleScreen r;
  r.Click(r.ui->btnPause.Get());
  EXPECT_TRUE(r.Shown("Pause"));
  EXPECT_TRUE(r.Blocking());
  EXPECT_FALSE(r.ControlsOn());
  EXPECT_FALSE(r.ui->btnBack->gameObject().activeSelf());
  EXPECT_TRUE(r.ui->btnResume->gameObject().activeSelf());
  r.Seconds(0.4);  // 0.43 s after the click
  EXPECT_EQ(r.scene.time.timeScale, 1);
  // The two waits straddle the half second: 0.43 s after the click time still runs, 0.53 s after
  // it time has stopped.
  r.Seconds(0.1);
  EXPECT_EQ(r.scene.time.timeScale, 0);
  EXPECT_FALSE(r.Blocking());
  // 21 is the panel's place in view, 601 its place when put away, as the end of this test checks.
  EXPECT_FLOAT_EQ(r.ui->pnSetting->transform().localPosition().y, 21);
  // The fire button is behind the pause: neither a tap nor the fire key reaches it.
  r.Click(r.ui->btnShoot.Get());
  r.Key(eg::Key::Space);
  EXPECT_FALSE(r.scene.FindWithTag("Bullet"));
  // Frames go on while the time scale is 0, so this shows that the pause does not wear off by
  // itself.
  r.Seconds(2);
  EXPECT_EQ(r.scene.time.timeScale, 0);
  // Pressed and released by hand, one frame each, so that the checks below fall on the very frame
  // of the release.
  r.scene.input.PointerDown(
      r.ui->btnResume->gameObject().GetComponent<eg::RectTransform>()->ScreenRect().center());
  r.Frames(1);
  r.scene.input.PointerUp();
  r.Frames(1);  // the release is the click
  EXPECT_EQ(r.scene.time.timeScale, 1);
  EXPECT_TRUE(r.ControlsOn());
  EXPECT_TRUE(r.scene.input.multiTouchEnabled);
  // The game is already running here; only the panel still needs time to leave.
  r.Seconds(0.6);
  EXPECT_FALSE(r.Shown("Pause"));
  EXPECT_FLOAT_EQ(r.ui->pnSetting->transform().localPosition().y, 601);
}

TEST(Pause, AResumeBeforeTimeStopsLeavesTheBattleRunning) {
  BattleScreen r;
  r.ui->ButtonPause();
  r.Seconds(0.2);
  // Called directly, because 0.2 s into the pause the blocking layer would take a real click.
  r.ui->ButtonResume();
  // 0.2 + 0.5 puts this 0.7 s after the pause, past the moment it was due to stop time, so the
  // resume must have cancelled that stop.
  r.Seconds(0.5);
  EXPECT_EQ(r.scene.time.timeScale, 1);
  EXPECT_FALSE(r.Blocking());
  // A pause, a resume and a pause again: time stops half a second after the last one.
  r.ui->ButtonPause();
  r.Seconds(0.2);
  r.ui->ButtonResume();
  r.ui->ButtonPause();
  // The earlier pause was due 0.3 s after the later one. Time still running at 0.4 s shows that
  // its stop was dropped and the half second counted afresh; 0.55 s is then past the new stop.
  r.Seconds(0.4);
  EXPECT_EQ(r.scene.time.timeScale, 1);
  r.Seconds(0.15);
  EXPECT_EQ(r.scene.time.timeScale, 0);
  EXPECT_TRUE(r.Shown("Pause"));
}

TEST(Pause, EscapePausesAndResumesAndTheFireKeyMeetsTheGates) {
  BattleScreen r;
  // Shows first that the fire key works in an open battle.
  r.Key(eg::Key::Space);
  EXPECT_TRUE(r.scene.FindWithTag("Bullet"));
  r.Key(eg::Key::Escape);
  EXPECT_TRUE(r.Shown("Pause"));
  r.Key(eg::Key::Escape);  // during the slide the blocking layer takes it
  r.Seconds(0.6);
  // Had the second Escape got through, the battle would have been resumed and the scale would be
  // 1.
  EXPECT_EQ(r.scene.time.timeScale, 0);
  r.Key(eg::Key::Escape);
  EXPECT_EQ(r.scene.time.timeScale, 1);
  EXPECT_FALSE(r.Shown("Pause"));
}

TEST(Pause, TheFireKeyDoesNotFireThroughTheLevelStart) {
  ScreenRig r;
  r.OpenLevelSelect();
  r.Click(r.LevelButton(1));
  r.Seconds(2.1);  // the tank is in control at 2 s, the layer stays up until 2.5 s
  // The test means something only between 2 s and 2.5 s, so it stops here if the layer is already
  // gone.
  ASSERT_TRUE(r.Blocking());
  r.Key(eg::Key::Space);
  EXPECT_FALSE(r.scene.FindWithTag("Bullet"));
  r.Seconds(0.5);
  // Once the layer is down a shot does come, so the miss above was the layer's doing. J fires as
  // well as Space.
  r.Key(eg::Key::J);
  EXPECT_TRUE(r.scene.FindWithTag("Bullet"));
}

TEST(Settings, OverTheTitleShowBackOnlyAndEscapeClosesThem) {
  ScreenRig r;
  OpenSettings(r);
  // Settings and pause share one screen, so "Pause" shows over the title too; the buttons tell the
  // two uses apart, and time is left running.
  EXPECT_TRUE(r.Shown("Pause"));
  EXPECT_TRUE(r.ui->btnBack->gameObject().activeSelf());
  EXPECT_FALSE(r.ui->btnHomeInPause->gameObject().activeSelf());
  EXPECT_FALSE(r.ui->btnResume->gameObject().activeSelf());
  EXPECT_EQ(r.scene.time.timeScale, 1);
  r.Key(eg::Key::Escape);
  r.Seconds(0.6);
  EXPECT_FALSE(r.Shown("Pause"));
  EXPECT_FLOAT_EQ(r.ui->pnSetting->transform().localPosition().y, 601);
}

TEST(Settings, SoundOffMutesTheMusicAlreadyPlayingWithoutAClick) {
  ScreenRig r;
  OpenSettings(r);
  AudioController& audio = *AudioController::instance;
  const size_t before = r.trace.size();
  r.Click(r.ui->btnVolumeOff.Get());
  // The sources are muted, not stopped, so switching the sound on again only has to lift the mute.
  for (const AudioController::Sound& s : audio.sound) EXPECT_TRUE(s.source->mute()) << s.name;
  EXPECT_EQ(r.Count("sound.play", "click", before), 0);
  // The stored number runs against the wording: 1 is sound off, 0 is sound on. "Vibrate" is kept
  // the same way.
  EXPECT_EQ(r.table.GetInt("Sound"), 1);
  EXPECT_TRUE(r.ui->btnVolumeOn->gameObject().activeSelf());
  r.Click(r.ui->btnVolumeOn.Get());
  for (const AudioController::Sound& s : audio.sound) EXPECT_FALSE(s.source->mute()) << s.name;
  EXPECT_EQ(r.table.GetInt("Sound"), 0);
}

TEST(Settings, VibrationOnPulsesOnceAndOffDoesNot) {
  // Starts with vibration off, so that the first click is a real change to on.
  ScreenRig r([](eg::SettingsTable& t) { t.SetInt("Vibrate", 1); });
  OpenSettings(r);
  size_t before = r.trace.size();
  r.Click(r.ui->btnVibrateOn.Get());
  // The whole list is compared, so a second pulse would fail as surely as a missing one.
  EXPECT_EQ(r.Traced("vibrate", before, "ms"), std::vector<std::string>{"20"});
  EXPECT_TRUE(r.gc->isVibrateOn);
  before = r.trace.size();
  r.Click(r.ui->btnVibrateOff.Get());
  EXPECT_TRUE(r.Traced("vibrate", before).empty());
  EXPECT_FALSE(r.gc->isVibrateOn);
  EXPECT_EQ(r.table.GetInt("Vibrate"), 1);
}

TEST(Settings, SensitivityStopsAtOneAndFiveButStillClicks) {
  ScreenRig r;
  OpenSettings(r);
  eg::GameObject* minus =
      ScreenRig::ChildNamed(&r.ui->pnSetting->transform(), "BtnMinusSensitivity");
  eg::GameObject* plus = ScreenRig::ChildNamed(&r.ui->pnSetting->transform(), "BtnPlusSensitivity");
  size_t before = r.trace.size();
  // Leaves the setting at 1, from where the four clicks on plus below reach exactly 5.
  r.Click(minus);
  EXPECT_EQ(GameData::GetSensitivity(), 1);
  // The real value falls as the setting rises: 0.3 at 1, 0.16 at 5.
  EXPECT_FLOAT_EQ(GameData::GetSensitivityReal(), 0.3f);
  EXPECT_EQ(r.Count("sound.play", "click", before), 1);
  EXPECT_EQ(r.Traced("vibrate", before).size(), 1u);
  for (int i = 0; i < 4; ++i) r.Click(plus);
  EXPECT_EQ(r.ui->sensitivityText->text, "5");
  EXPECT_NEAR(GameData::GetSensitivityReal(), 0.16f, 1e-5f);
  before = r.trace.size();
  // One press beyond the limit: both values stay, yet the click is still heard once.
  r.Click(plus);
  EXPECT_EQ(GameData::GetSensitivity(), 5);
  EXPECT_NEAR(GameData::GetSensitivityReal(), 0.16f, 1e-5f);
  EXPECT_EQ(r.Count("sound.play", "click", before), 1);
}

TEST(Tutorial, SixPagesForwardThenBackToTheFirstOnReopening) {
  ScreenRig r;
  r.Seconds(3.3);
  r.Click(r.ui->btnTutorial.Get());
  r.Seconds(0.3);
  ASSERT_TRUE(r.Shown("TutorialUI"));
  EXPECT_EQ(r.ui->itemName->text, "Bomb Item");
  eg::GameObject* next =
      ScreenRig::ChildNamed(r.ui->btnExitTutorial->transform().parent(), "BtnNextTutorial");
  eg::GameObject* previous =
      ScreenRig::ChildNamed(r.ui->btnExitTutorial->transform().parent(), "BtnPreviousTutorial");
  // Each arrow shows only where there is a page to turn to.
  auto arrows = [&] { return std::pair{previous->activeSelf(), next->activeSelf()}; };
  // The pair is previous first, then next: page 1 has only a way forward.
  EXPECT_EQ(arrows(), std::pair(false, true));
  struct Page {
    const char* name;
    const char* item;
  };
  // Page 1, the bomb, is already showing, so the table starts at page 2 and its five clicks end on
  // page 6.
  const Page pages[] = {{"Freeze Item", "item_picture_freeze"},
                        {"Life Item", "item_picture_life"},
                        {"Shield Item", "item_picture_shield"},
                        {"Shovel Item", "item_picture_shovel"},
                        {"Upgrade Item", "item_picture_upgrade"}};
  for (const Page& p : pages) {
    r.Click(next);
    EXPECT_EQ(r.ui->itemName->text, p.name);
    EXPECT_EQ(r.ui->itemImg->sprite, p.item);
    EXPECT_TRUE(previous->activeSelf());
  }
  EXPECT_EQ(arrows(), std::pair(true, false));  // page 6 is the last
  r.ui->ButtonNextTutorial();                   // as a key would: still the last
  EXPECT_EQ(r.ui->tutorialPage(), 6);
  EXPECT_EQ(r.ui->pageNumb->text, "6");
  // Each page takes two pictures numbered from 0: page n shows 2n - 2 and 2n - 1, so page 6 has 10
  // and 11, and page 5 starts at 8.
  EXPECT_EQ(r.ui->firstTutorialImg->sprite, "tutorial_10");
  EXPECT_EQ(r.ui->secondtTutorialImg->sprite, "tutorial_11");
  r.Click(previous);
  EXPECT_EQ(r.ui->itemName->text, "Shovel Item");
  EXPECT_EQ(arrows(), std::pair(true, true));
  EXPECT_EQ(r.ui->firstTutorialImg->sprite, "tutorial_8");
  r.Key(eg::Key::Escape);
  r.Seconds(0.3);
  EXPECT_FALSE(r.Shown("TutorialUI"));
  // The tutorial was closed on page 5, so finding page 1 here shows that opening it resets the
  // page, its pictures and its arrows.
  r.Click(r.ui->btnTutorial.Get());
  EXPECT_EQ(r.ui->tutorialPage(), 1);
  EXPECT_EQ(r.ui->itemName->text, "Bomb Item");
  EXPECT_EQ(r.ui->firstTutorialImg->sprite, "tutorial_0");
  EXPECT_EQ(r.ui->secondtTutorialImg->sprite, "tutorial_1");
  EXPECT_EQ(arrows(), std::pair(false, true));
  r.ui->ButtonPreviousTutorial();  // back on page 1 changes nothing
  EXPECT_EQ(r.ui->tutorialPage(), 1);
}
