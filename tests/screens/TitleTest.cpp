// Launch and the title: the stored sound and vibration applied through their switches, the
// entrance timeline, and the blocking layer keeping clicks away while screens move.

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "screens/ScreenRig.h"
#include "services/AudioController.h"

namespace {

bool AllMuted() {
  // Entries without a source are skipped, so a list with no sources at all would count as muted;
  // the on case, which expects false, needs at least one source that is not muted.
  for (const AudioController::Sound& s : AudioController::instance->sound)
    if (s.source && !s.source->mute()) return false;
  return true;
}

}  // namespace

TEST(Launch, StoredSoundAndVibrationGoThroughTheirSwitches) {
  struct Case {
    int stored;
    int clicks;
    int pulses;
    bool on;
  };
  // On: two clicks and a pulse from each switch. Off: the first switch mutes before the
  // second clicks, and neither pulses.
  for (Case c : {Case{0, 2, 2, true}, Case{1, 1, 0, false}}) {
    // A stored 0 means on and 1 means off. The values go in before anything starts, so the
    // switches have acted on them by the time the rig is built, and the counts below take the
    // trace from its beginning.
    ScreenRig r([&](eg::SettingsTable& t) {
      t.SetInt("Sound", c.stored);
      t.SetInt("Vibrate", c.stored);
    });
    EXPECT_EQ(r.Count("sound.play", "click"), c.clicks) << c.stored;
    EXPECT_EQ(r.Traced("vibrate").size(), static_cast<size_t>(c.pulses)) << c.stored;
    EXPECT_EQ(AllMuted(), !c.on);
    EXPECT_EQ(r.gc->isVibrateOn, c.on);
    // Each switch shows the button that does the opposite.
    EXPECT_EQ(r.ui->btnVolumeOff->gameObject().activeSelf(), c.on);
    EXPECT_EQ(r.ui->btnVolumeOn->gameObject().activeSelf(), !c.on);
    EXPECT_EQ(r.ui->btnVibrateOff->gameObject().activeSelf(), c.on);
    EXPECT_EQ(r.ui->btnVibrateOn->gameObject().activeSelf(), !c.on);
    EXPECT_FALSE(r.scene.input.multiTouchEnabled);
    EXPECT_EQ(r.ui->sensitivityText->text, "1");
  }
}

TEST(Title, TheEntranceBringsTheButtonsInAndEndsWithTheIntroGoneAt3_25s) {
  ScreenRig r;
  auto y = [](eg::Component* w) { return w->transform().localPosition().y; };
  auto scale = [](eg::Component* w) { return w->transform().localScale().x; };
  r.Seconds(1.15);
  EXPECT_LT(y(r.ui->btnStart.Get()), -300);  // still waiting
  r.Seconds(1.0);                            // t = 2.15
  // Under way since 1.2 s, the button has landed exactly and at full scale by 2.15 s, while the
  // tutorial button has not yet set out.
  EXPECT_FLOAT_EQ(y(r.ui->btnStart.Get()), -74);
  EXPECT_FLOAT_EQ(scale(r.ui->btnStart.Get()), 1);
  EXPECT_LT(y(r.ui->btnTutorial.Get()), -400);       // comes at 2.3
  EXPECT_FALSE(r.ui->btnLeaderBoard->activeSelf());  // comes at 2.7
  r.Seconds(1.05);                                   // t = 3.2
  EXPECT_FLOAT_EQ(y(r.ui->btnSetting.Get()), -190);
  EXPECT_TRUE(r.ui->btnLeaderBoard->activeSelf());
  // The checks at 3.2 s and 3.3 s stand on either side of 3.25 s, when the black background and
  // the explosion go.
  EXPECT_NE(r.scene.Find("Black_Background"), nullptr);
  EXPECT_NE(r.scene.Find("Explode_Anm"), nullptr);
  r.Seconds(0.1);  // t = 3.3
  EXPECT_EQ(r.scene.Find("Black_Background"), nullptr);
  EXPECT_EQ(r.scene.Find("Explode_Anm"), nullptr);
  EXPECT_FLOAT_EQ(y(r.ui->btnTutorial.Get()), -290);
  EXPECT_FLOAT_EQ(r.ui->btnLeaderBoard->GetComponent<eg::Image>()->color.a, 1);
}

TEST(Title, TheStarShowsOnlyWithAStorePageToOpen) {
  for (bool storePage : {false, true}) {
    SCOPED_TRACE(storePage);
    ScreenRig r;
    // Set after the rig's first frame, so the star must follow a flag that changes later than
    // that, both at the entrance and on the way back from the level select.
    r.ui->hasStorePage = storePage;
    r.Seconds(3.3);
    EXPECT_EQ(r.ui->btnRate->activeInHierarchy(), storePage);
    r.Click(r.ui->btnStart.Get());
    r.Seconds(2.6);
    r.Click(r.ui->btnBackToMenu.Get());
    r.Seconds(1);
    EXPECT_EQ(r.ui->btnRate->activeInHierarchy(), storePage);
  }
}

TEST(Title, StartPressedEarlyLeavesTheEntranceRunning) {
  ScreenRig r;
  // The click falls between the start button's move at 1.2 s and the next button's at 1.8 s. Two
  // more seconds reach about 3.5 s, past the leaderboard at 2.7 s and the intro's end at 3.25 s.
  r.Seconds(1.5);
  r.Click(r.ui->btnStart.Get());
  r.Seconds(2.0);
  EXPECT_EQ(r.scene.Find("Black_Background"), nullptr);
  EXPECT_TRUE(r.ui->btnLeaderBoard->activeSelf());
}

TEST(Title, AClickWhileTheBlockingLayerIsUpReachesNoButton) {
  ScreenRig r;
  r.Seconds(3.3);
  r.Click(r.ui->btnStart.Get());
  r.Seconds(1.0);  // the first page is built, the layer is up until 2.5 s
  ASSERT_TRUE(r.Blocking());
  ASSERT_NE(r.LevelButton(1), nullptr);
  const size_t before = r.trace.size();
  r.Click(r.LevelButton(1));
  EXPECT_EQ(r.Count("sound.play", "click", before), 0);
  EXPECT_FALSE(r.ui->upCurtain->activeSelf());
  EXPECT_EQ(r.ui->selectedLevel(), 0);
  // 1.0 s, the two frames of the click and 1.5 s come to 2.53 s after the start click, just past
  // the 2.5 s at which the layer lifts.
  r.Seconds(1.5);
  EXPECT_FALSE(r.Blocking());
  r.Click(r.LevelButton(1));
  EXPECT_EQ(r.ui->selectedLevel(), 1);
  EXPECT_TRUE(r.ui->upCurtain->activeSelf());
}

TEST(Title, RateAndLeaderboardGoThroughTheServicesThenClick) {
  ScreenRig r;
  r.ui->hasStorePage = true;
  r.Seconds(3.3);
  for (eg::GameObject* button : {r.ui->btnRate.Get(), r.ui->btnLeaderBoard.Get()}) {
    const size_t before = r.trace.size();
    r.Click(button);
    const std::vector<std::string> logs = r.Traced("log", before, "text");
    // front() needs at least one record, so an empty list ends the test here.
    ASSERT_FALSE(logs.empty()) << button->name;
    EXPECT_NE(logs.front().find("TarnSDK"), std::string::npos) << logs.front();
    EXPECT_EQ(r.Count("sound.play", "click", before), 1);
  }
}
