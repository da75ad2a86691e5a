#pragma once
// The game's advertising: loads and shows full-screen ads at least 130 s of real time apart,
// can show a banner and rewarded videos, and reports each shown full-screen ad to analytics.
// Drives the scene's advertising SDK; reached only through the SDK facade's implementation.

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

  /// Real seconds since launch when the last full-screen ad or rewarded video was shown.
  static inline double lastShowInterstitial = 0;

  // Settings: the advertising application and ad unit ids per platform.
  std::string AndroidAppId, AndroidBannerAdsId, AndroidFullscreenAdsId, AndroidVideoAdsId;
  std::string IOSAppId, IOSBannerAdsId, IOSFullscreenAdsId, IOSVideoAdsId;
  /// Added to every ad request; empty adds none.
  std::string testDeviceId;
  /// Whether rewarded video is loaded at all.
  bool useVideoReward = false;

  static inline AdsManager* instance = nullptr;
  static inline bool isInited = false;
  static inline bool isFullScreenReady = false;
  static inline bool videoRewardReady = false;
  /// The caller of the pending rewarded video.
  static inline std::function<void(bool)> lastVideoRewardCallback;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void showInterstitial();
  void showBanner(bool visible);
  void showVideoReward(std::function<void(bool)> callback);
  [[nodiscard]] bool isVideoRewardReady() const { return videoRewardReady; }
  /// Creates and loads the bottom banner (the game itself never asks for one).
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
};
