#pragma once
// The game's advertising: loads and shows full-screen ads at least 130 s of real time apart,
// can show a banner and rewarded videos, and reports each shown full-screen ad to analytics.
// Drives the scene's advertising SDK; reached only through the SDK facade's implementation.
// The SDK's handlers run in a later frame, so every answer below arrives after the call that
// caused it, unless said otherwise.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/AdvertisingSdk.h"
#include "engine/Behaviour.h"

class AdsManager : public eg::Behaviour {
 public:
  /// Least real time between two full-screen ads, in seconds.
  static constexpr double kInterstitialSpacing = 130.0;

  /// Real seconds since launch (the scene's realtimeSinceStartup: stalls count) when the last
  /// full-screen ad or rewarded video was shown. It starts at 0, so no full-screen ad shows in the
  /// first 130 s of a launch.
  static inline double lastShowInterstitial = 0;

  // Settings: the advertising application and ad unit ids per platform. The Android ids are
  // the ones used on every platform; the iOS ones are stored and not read.
  std::string AndroidAppId, AndroidBannerAdsId, AndroidFullscreenAdsId, AndroidVideoAdsId;
  std::string IOSAppId, IOSBannerAdsId, IOSFullscreenAdsId, IOSVideoAdsId;
  /// Added to every ad request; empty adds none.
  std::string testDeviceId;
  /// Whether rewarded video is loaded at all.
  bool useVideoReward = false;

  /// The live manager; null before Start and after it is destroyed.
  static inline AdsManager* instance = nullptr;
  /// The SDK was found and initialised this launch.
  static inline bool isInited = false;
  /// A full-screen ad has loaded at least once this launch; never cleared (the ad's own
  /// IsLoaded is what showInterstitial asks).
  static inline bool isFullScreenReady = false;
  /// A rewarded video has loaded and not yet been closed or failed.
  static inline bool videoRewardReady = false;
  /// The caller of the pending rewarded video; answered once, then cleared.
  static inline std::function<void(bool)> lastVideoRewardCallback;

  /// Becomes the instance and survives scene changes (a later manager destroys its own
  /// object), resets the static state above, initialises the SDK and loads the first
  /// full-screen ad (and the rewarded video with useVideoReward). Without an SDK: one log
  /// line and no ads this run.
  void Start() override;
  /// Detaches every handler from the ads, so no answer reaches a disabled manager; they are
  /// not attached again on enable.
  void OnDisable() override;
  void OnDestroy() override;

  /// Shows the loaded full-screen ad and sends "ShowFullScreen" to analytics. Less than 130 s
  /// after the last one logs "Not enought wait time"; an ad not loaded yet logs "Interstitial
  /// not ready" and is asked for again.
  void showInterstitial();
  /// Shows or hides the banner; nothing until initBanner has made one.
  void showBanner(bool visible);
  /// Plays the rewarded video; `callback` gets true only when the video granted its reward
  /// before it closed, false when it closed early, failed to load or was not ready (that last
  /// answer comes at once, inside this call). A second call while a video plays is answered
  /// false at once; the first caller keeps its answer.
  void showVideoReward(std::function<void(bool)> callback);
  [[nodiscard]] bool isVideoRewardReady() const { return videoRewardReady; }
  /// Creates and loads the bottom banner, shown once it loads (the game itself never asks
  /// for one).
  void initBanner();

 private:
  void initAds();
  void initInterstitial();
  void initVideoReward();
  [[nodiscard]] eg::AdRequest Request() const;
  [[nodiscard]] eg::AdvertisingSdk* Sdk() const;
  [[nodiscard]] double Now() const;
  void Unsubscribe();

  void HandleOnBannerLoaded();
  void HandleOnInterstitialClosed();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoRewarded(const eg::AdReward& reward);
  void HandleRewardBasedVideoClosed();

  std::string appId, bannerAdsId, fullscreenAdsId, videoRewardAdsId;
  std::unique_ptr<eg::BannerAd> bannerAds;
  std::unique_ptr<eg::FullScreenAd> interstitial;
  eg::RewardedVideo* rewardBasedVideo = nullptr;
  std::optional<eg::AdReward> rewardedVideoData;
  /// A rewarded video is showing: from its Show to its close or failure.
  bool videoPlaying_ = false;
};
