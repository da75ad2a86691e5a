#pragma once
// An advertising SDK as a scene system: full-screen ads, banners and one rewarded-video
// player. Each ad reports its life through the handlers its owner sets; they run on the main
// thread in a frame after the call that caused them, never inside it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneSystem.h"

namespace eg {

/// What one ad request asks for.
struct AdRequest {
  /// Devices that get test ads only (the SDK's hexadecimal device ids).
  std::vector<std::string> testDevices;
};

/// What a rewarded video grants.
struct AdReward {
  std::string type;
  double amount = 0;
};

/// The events every ad kind shares; an empty handler is not called.
struct AdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  AdHandlers handlers;
  virtual void LoadAd(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  /// Shows a loaded ad over everything; does nothing when none has loaded.
  virtual void Show() = 0;
};

class BannerAd {
 public:
  enum class Position { Top, Bottom };
  virtual ~BannerAd() = default;
  AdHandlers handlers;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  AdHandlers handlers;
  std::function<void()> started;
  std::function<void(const AdReward& reward)> rewarded;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdvertisingSdk : public SceneSystem {
 public:
  virtual void Initialize(const std::string& appId) = 0;
  /// A new full-screen ad for the ad unit; the caller owns it.
  [[nodiscard]] virtual std::unique_ptr<FullScreenAd> CreateFullScreenAd(
      const std::string& adUnitId) = 0;
  /// A new banner of the standard size; the caller owns it.
  [[nodiscard]] virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& adUnitId,
                                                               BannerAd::Position position) = 0;
  /// The SDK's one rewarded-video player, owned by the SDK.
  [[nodiscard]] virtual RewardedVideo& rewardedVideo() = 0;
};

}  // namespace eg
