/*
 * Fills a load-ahead cycle for ads: Start sets up the SDK and asks for the first full-screen ad, a
 * close asks for its successor, and a show request uses whatever is loaded by then. Rewarded video
 * runs the same cycle and also carries a caller's question: showVideoReward parks the callback in
 * a static slot, the reward handler notes the prize, and the close or failure handler empties the
 * slot and answers. Both kinds of show move the one spacing clock, though showInterstitial alone
 * is held back by it. Handlers go on an ad before its LoadAd, and Unsubscribe takes them off
 * again.
 */
#include "services/AdsManager.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/AnalyticsManager.h"
#include "services/BoolText.h"

namespace {

// Keeps the bare pointer, not a copy of the text, so pass string literals, which last as long as
// the program.
std::function<void()> LogOnly(const char* line) {
  return [line] { eg::Log(line); };
}

}  // namespace

void AdsManager::Start() {
  // A manager that does not become the instance must stop here: the lines below reset statics that
  // the live one is using.
  if (!MakeSingleInstance(instance)) return;
  // The spacing clock and the ready flags belong to this launch.
  lastShowInterstitial = 0;
  isInited = isFullScreenReady = videoRewardReady = false;
  lastVideoRewardCallback = nullptr;
  appId = AndroidAppId;
  bannerAdsId = AndroidBannerAdsId;
  fullscreenAdsId = AndroidFullscreenAdsId;
  videoRewardAdsId = AndroidVideoAdsId;
  initAds();
  scene().time.targetFrameRate = 60;
}

void AdsManager::OnDisable() {
  Unsubscribe();
}

void AdsManager::OnDestroy() {
  Unsubscribe();
  // A duplicate being destroyed fails this test and leaves the live manager's instance and pending
  // callback alone.
  if (instance == this) {
    instance = nullptr;
    lastVideoRewardCallback = nullptr;
  }
}

void AdsManager::Unsubscribe() {
  if (bannerAds) bannerAds->handlers = {};
  if (interstitial) interstitial->handlers = {};
  // The rewarded video is reached by plain pointer and is not destroyed with this manager, as the
  // two owned ads are. Its handlers capture `this`, so left in place they could call into a
  // manager that is gone.
  if (rewardBasedVideo) {
    rewardBasedVideo->handlers = {};
    rewardBasedVideo->started = nullptr;
    rewardBasedVideo->rewarded = nullptr;
  }
}

eg::AdvertisingSdk* AdsManager::Sdk() const {
  return scene().GetSystem<eg::AdvertisingSdk>();
}

double AdsManager::Now() const {
  return scene().time.realtimeSinceStartup;
}

eg::AdRequest AdsManager::Request() const {
  eg::AdRequest request;
  if (!testDeviceId.empty()) request.testDevices.push_back(testDeviceId);
  return request;
}

void AdsManager::initAds() {
  eg::AdvertisingSdk* sdk = Sdk();
  if (!sdk) {
    eg::Log("AdsManager: no advertising SDK; no ads this run");
    return;
  }
  sdk->Initialize(appId);
  initInterstitial();
  if (useVideoReward) {
    rewardBasedVideo = &sdk->rewardedVideo();
    initVideoReward();
  }
  isInited = true;
  eg::Log("AdsManager Inited");
}

void AdsManager::initInterstitial() {
  eg::AdvertisingSdk* sdk = Sdk();
  if (!sdk) return;
  // Destroys the old ad before its replacement is created; assignment alone would create the new
  // one while the old still existed.
  interstitial.reset();
  interstitial = sdk->CreateFullScreenAd(fullscreenAdsId);
  eg::AdHandlers& h = interstitial->handlers;
  h.loaded = [] {
    eg::Log("HandleOnInterstitialLoaded event received");
    isFullScreenReady = true;
  };
  h.failedToLoad = [](const std::string& message) {
    // A failed load is not retried here; the next showInterstitial that finds no loaded ad asks
    // again.
    eg::Log("HandleOnInterstitialFailedToLoad event received with message: " + message);
  };
  h.opening = LogOnly("HandleOnInterstitialOpened event received");
  h.closed = [this] { HandleOnInterstitialClosed(); };
  h.leavingApplication = LogOnly("HandleOnInterstitialLeavingApplication event received");
  interstitial->LoadAd(Request());
}

// Runs again after each close or failed load, on the same SDK object. Assigning the handlers
// replaces the earlier ones, so repeated calls do not stack them.
void AdsManager::initVideoReward() {
  if (!rewardBasedVideo) return;
  eg::AdHandlers& h = rewardBasedVideo->handlers;
  h.loaded = [] {
    eg::Log("HandleRewardBasedVideoLoaded event received");
    videoRewardReady = true;
  };
  h.failedToLoad = [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); };
  h.opening = LogOnly("HandleRewardBasedVideoOpened event received");
  h.closed = [this] { HandleRewardBasedVideoClosed(); };
  h.leavingApplication = LogOnly("HandleRewardBasedVideoLeftApplication event received");
  rewardBasedVideo->started = LogOnly("HandleRewardBasedVideoStarted event received");
  rewardBasedVideo->rewarded = [this](const eg::AdReward& r) { HandleRewardBasedVideoRewarded(r); };
  rewardBasedVideo->LoadAd(Request(), videoRewardAdsId);
}

void AdsManager::initBanner() {
  eg::AdvertisingSdk* sdk = Sdk();
  if (!sdk) return;
  bannerAds.reset();
  bannerAds = sdk->CreateBanner(bannerAdsId, eg::BannerAd::Position::Bottom);
  eg::AdHandlers& h = bannerAds->handlers;
  h.loaded = [this] { HandleOnBannerLoaded(); };
  h.failedToLoad = [](const std::string& message) {
    eg::Log("HandleFailedToReceiveBanner event received with message: " + message);
  };
  h.opening = LogOnly("HandleBannerOpened event received");
  h.closed = LogOnly("HandleBannerClosed event received");
  h.leavingApplication = LogOnly("HandleBannerLeftApplication event received");
  bannerAds->LoadAd(Request());
}

void AdsManager::showInterstitial() {
  const double now = Now();
  // With the last showing at 200 s, a call at 329 s is refused (129 < 130) and one at 330 s goes
  // on. A rewarded video counts as a showing too.
  if (now - lastShowInterstitial < kInterstitialSpacing) {
    eg::Log("Not enought wait time");
    return;
  }
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    lastShowInterstitial = now;
    eg::Log("showInterstitial");
    if (AnalyticsManager::instance) AnalyticsManager::instance->sendTrackEvent("ShowFullScreen");
    return;
  }
  eg::Log("Interstitial not ready");
  // The clock is left untouched, so once the new ad has loaded, a call can show it without a
  // further 130 s wait.
  initInterstitial();
}

void AdsManager::showBanner(bool visible) {
  eg::Log("ShowBanner " + TrueFalse(visible));
  if (!bannerAds) return;
  if (visible)
    bannerAds->Show();
  else
    bannerAds->Hide();
}

void AdsManager::showVideoReward(std::function<void(bool)> callback) {
  eg::Log("showVideoReward " + TrueFalse(videoRewardReady));
  // One video at a time: the caller of the one playing keeps its answer and any reward it
  // earned already; a second caller hears no at once.
  if (videoPlaying_) {
    if (callback) callback(false);
    return;
  }
  lastVideoRewardCallback = std::move(callback);
  if (videoRewardReady && rewardBasedVideo) {
    // A reward belongs to one showing: a video closed early must report false.
    rewardedVideoData.reset();
    videoPlaying_ = true;
    rewardBasedVideo->Show();
    // Moves the full-screen clock as well, so a player who has just watched a video is not shown a
    // full-screen ad for the next 130 s.
    lastShowInterstitial = Now();
  } else if (auto answer = std::exchange(lastVideoRewardCallback, nullptr)) {
    answer(false);  // answered once: a later failed load must not answer it again
  }
}

void AdsManager::HandleOnBannerLoaded() {
  eg::Log("HandleBannerLoaded event received");
  showBanner(true);
}

void AdsManager::HandleOnInterstitialClosed() {
  eg::Log("HandleOnInterstitialClosed event received");
  initInterstitial();
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  eg::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  videoRewardReady = videoPlaying_ = false;
  // The slot is emptied before the answer runs, so a callback that comes back into this class
  // finds no old question pending. With nobody waiting, the failure just clears the flags and
  // loads again.
  if (auto answer = std::exchange(lastVideoRewardCallback, nullptr)) answer(false);
  initVideoReward();
}

void AdsManager::HandleRewardBasedVideoRewarded(const eg::AdReward& reward) {
  std::string amount = std::to_string(reward.amount);
  // Trims the zeros std::to_string pads a fractional number with: "1.500000" becomes "1.5", while
  // "10.000000" becomes "10." and loses its point on the next line. The point is what shields the
  // zeros of the whole part.
  amount.erase(amount.find_last_not_of('0') + 1);
  if (!amount.empty() && amount.back() == '.') amount.pop_back();
  eg::Log("HandleRewardBasedVideoRewarded event received for " + amount + " " + reward.type);
  // Only noted here; the caller hears of it when the video closes.
  rewardedVideoData = reward;
}

void AdsManager::HandleRewardBasedVideoClosed() {
  eg::Log("HandleRewardBasedVideoClosed event received");
  // Moved out first: the callback may ask for the next video.
  auto callback = std::move(lastVideoRewardCallback);
  lastVideoRewardCallback = nullptr;
  // Cleared before the callback, so a showVideoReward made inside it is not turned away as a
  // second caller. It still gets false at once, because the next video starts loading only after
  // the callback returns.
  videoRewardReady = videoPlaying_ = false;
  if (callback) callback(rewardedVideoData.has_value());
  initVideoReward();
}
