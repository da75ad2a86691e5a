#include <gtest/gtest.h>

#include "ServicesRig.h"
#include "engine/Graphic.h"
#include "services/AdsManager.h"
#include "services/HouseAdCard.h"
#include "services/HouseAds.h"
#include "services/TarnSDK.h"
#include "support/Found.h"

namespace {

struct Ads : ServicesRig {
  Ads() { Frames(3); }
  AdsManager& ads() { return *AdsManager::instance; }
  // Real time passes while the game is paused: the spacing clock does not stop.
  void PausedSeconds(double s) {
    const float scale = scene.time.timeScale;
    scene.time.timeScale = 0;
    scene.Frame(s);
    scene.time.timeScale = scale;
    Frames(1);
  }
  [[nodiscard]] int Shows() const { return log.Count("showInterstitial"); }
};

TEST(Ads, FullScreenCardsAreSpacedBy130SecondsOfRealTime) {
  Ads r;
  ASSERT_TRUE(r.log.Contains("HandleOnInterstitialLoaded event received"));
  r.ads().showInterstitial();  // too early in the run
  EXPECT_TRUE(r.log.Contains("Not enought wait time"));
  EXPECT_FALSE(r.Shown("HouseAdUI"));

  r.PausedSeconds(AdsManager::kInterstitialSpacing);
  r.ads().showInterstitial();
  EXPECT_EQ(r.Shows(), 1);
  const double shownAt = AdsManager::lastShowInterstitial;
  EXPECT_NEAR(shownAt, r.scene.time.unscaledTime, 1e-9);
  r.Frames(2);  // the card's events come as a remote SDK's would: in a later frame
  EXPECT_TRUE(r.Shown("HouseAdUI"));
  EXPECT_TRUE(r.log.Contains("HandleOnInterstitialOpened event received"));
  EXPECT_EQ(r.Analytics().back(), "ShowFullScreen");

  // The backdrop takes a press anywhere on the screen, so nothing below gets it.
  eg::Graphic* hit = r.ui->Raycast({10, 10});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name, "HouseAdUI");

  r.Tap("btnCloseAd");
  r.Frames(2);
  EXPECT_FALSE(r.Shown("HouseAdUI"));
  EXPECT_TRUE(r.log.Contains("HandleOnInterstitialClosed event received"));
  EXPECT_EQ(r.log.Count("HandleOnInterstitialLoaded event received"), 2);  // the next one

  r.PausedSeconds(AdsManager::kInterstitialSpacing - 1 - (r.scene.time.unscaledTime - shownAt));
  r.ads().showInterstitial();
  EXPECT_EQ(r.Shows(), 1);
  r.PausedSeconds(1);
  r.ads().showInterstitial();
  EXPECT_EQ(r.Shows(), 2);
}

TEST(Ads, ARequestWithNoLoadedCardReloadsWithoutMovingTheClock) {
  Ads r;
  r.PausedSeconds(AdsManager::kInterstitialSpacing);
  r.ads().showInterstitial();
  const double shownAt = AdsManager::lastShowInterstitial;
  r.PausedSeconds(200);  // the card is still open: nothing new has loaded
  r.ads().showInterstitial();
  EXPECT_TRUE(r.log.Contains("Interstitial not ready"));
  EXPECT_EQ(r.Shows(), 1);
  EXPECT_EQ(AdsManager::lastShowInterstitial, shownAt);
  r.Frames(2);
  EXPECT_EQ(r.log.Count("HandleOnInterstitialLoaded event received"), 2);
  r.PressKey(eg::Key::Escape);  // closes the card from the keyboard
  EXPECT_FALSE(r.Shown("HouseAdUI"));
}

TEST(Ads, RewardedVideoAnswersOnceAndMovesTheSpacingClock) {
  Ads r;
  std::vector<bool> answers;
  auto note = [&](bool rewarded) { answers.push_back(rewarded); };
  ASSERT_TRUE(r.ads().isVideoRewardReady());

  r.Seconds(2);
  r.ads().showVideoReward(note);
  const double shownAt = r.scene.time.unscaledTime;
  EXPECT_EQ(AdsManager::lastShowInterstitial, shownAt);
  r.Frames(1);
  EXPECT_TRUE(r.Shown("HouseAdVideoBar"));
  r.PausedSeconds(6);  // the video runs on real time
  EXPECT_TRUE(r.log.Contains("HandleRewardBasedVideoRewarded event received for 1 tip"));
  r.Tap("btnCloseAd");
  r.Frames(1);
  EXPECT_EQ(answers, std::vector<bool>{true});

  // Closed before its end: no reward this time, whatever the last showing gave.
  r.Frames(2);
  ASSERT_TRUE(r.ads().isVideoRewardReady());
  r.ads().showVideoReward(note);
  r.Frames(2);
  r.Tap("btnCloseAd");
  r.Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));

  // A full-screen card counts from the video.
  r.PausedSeconds(AdsManager::kInterstitialSpacing - 20);
  r.ads().showInterstitial();
  EXPECT_EQ(r.log.Count("Not enought wait time"), 1);
}

TEST(Ads, AVideoNotReadyAnswersFalseAtOnce) {
  Ads r;
  r.ads().showVideoReward([](bool) {});
  r.Frames(1);
  r.Tap("btnCloseAd");
  r.Frames(1);  // closed; the next video is still loading
  ASSERT_FALSE(r.ads().isVideoRewardReady());
  bool answered = false, rewarded = true;
  r.ads().showVideoReward([&](bool ok) {
    answered = true;
    rewarded = ok;
  });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(rewarded);
  EXPECT_TRUE(r.log.Contains("showVideoReward False"));
}

TEST(Ads, TheBannerShowsOnceCreatedAndHides) {
  Ads r;
  r.ads().showBanner(true);  // none created: only the line
  r.Frames(1);
  EXPECT_TRUE(r.log.Contains("ShowBanner True"));
  EXPECT_FALSE(r.Shown("HouseBanner"));
  r.ads().initBanner();
  r.Frames(2);
  EXPECT_TRUE(r.log.Contains("HandleBannerLoaded event received"));
  EXPECT_TRUE(r.Shown("HouseBanner"));
  TarnSDK::instance->ShowBanner(false);
  EXPECT_FALSE(r.Shown("HouseBanner"));
}

}  // namespace

namespace {

// Without its card the house SDK fails every load; the caller still hears only once.
TEST(Ads, AVideoThatCannotLoadAnswersItsCallerOnce) {
  ServicesRig r([](eg::Scene& s) { s.AddSystem<HouseAds>(s); });
  r.Frames(3);
  int answers = 0;
  AdsManager::instance->showVideoReward([&](bool rewarded) {
    EXPECT_FALSE(rewarded);
    ++answers;
  });
  r.Frames(10);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(
      r.log.Contains("HandleRewardBasedVideoFailedToLoad event received with message: no house "
                     "card in this scene"));
}

}  // namespace

namespace {

// A stall of the machine (a suspend, a stopped process) counts as real time between two cards,
// though the window caps the frame it falls in.
TEST(Ads, AStallCountsTowardsTheSpacing) {
  Ads r;
  r.scene.time.realtimeSinceStartup += AdsManager::kInterstitialSpacing;  // what a window adds
  r.Frames(1);
  r.ads().showInterstitial();
  EXPECT_EQ(r.Shows(), 1);
  EXPECT_FALSE(r.log.Contains("Not enought wait time"));
}

// A second request while a video plays is told no at once; the first caller keeps its reward.
TEST(Ads, ASecondVideoRequestWhilePlayingLeavesTheFirstCallerItsReward) {
  Ads r;
  std::vector<std::string> answers;
  r.ads().showVideoReward([&](bool ok) { answers.push_back(ok ? "first yes" : "first no"); });
  r.Frames(1);
  r.PausedSeconds(6);  // the bar fills: the reward is earned
  r.ads().showVideoReward([&](bool ok) { answers.push_back(ok ? "second yes" : "second no"); });
  EXPECT_EQ(answers, std::vector<std::string>{"second no"});
  r.Tap("btnCloseAd");
  r.Frames(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"second no", "first yes"}));
}

// A card shown over another answers the first card's caller as a close would.
TEST(HouseAdCard, ACardShownOverAnotherAnswersTheFirst) {
  Ads r;
  HouseAdCard* card =
      Found(r.scene.Find("ServicesCanvas"), "ServicesCanvas").GetComponent<HouseAdCard>();
  ASSERT_NE(card, nullptr);
  std::vector<std::string> closed;
  card->ShowCard(false, nullptr, [&](bool done) { closed.push_back(done ? "plain" : "-"); });
  card->ShowCard(true, nullptr, [&](bool done) { closed.push_back(done ? "video" : "video cut"); });
  EXPECT_EQ(closed, std::vector<std::string>{"plain"});
  card->Close();
  EXPECT_EQ(closed, (std::vector<std::string>{"plain", "video cut"}));
}

}  // namespace
