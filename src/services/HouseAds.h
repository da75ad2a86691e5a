#pragma once
// The advertising SDK of this machine: every ad is the game's own house card, which loads at
// once (the frame after it is asked for) and reports loaded, opening and closed as a remote
// SDK would. Nothing is fetched or sent.

#include <memory>
#include <string>

#include "engine/AdvertisingSdk.h"
#include "engine/Object.h"
#include "services/DeferredCallbacks.h"

namespace eg {
class Scene;
}
class HouseAdCard;

class HouseAds : public eg::AdvertisingSdk {
 public:
  /// What a finished house video grants.
  static constexpr const char* kRewardType = "tip";

  /// `scene` must outlive the SDK (it is one of the scene's systems).
  explicit HouseAds(eg::Scene& scene);
  ~HouseAds() override;

  /// The card every ad shows; without one every load fails with "no house card in this
  /// scene". Held by reference: a destroyed card counts as none.
  void SetCard(HouseAdCard& card) { card_ = card; }
  [[nodiscard]] HouseAdCard* card() const { return card_.Get(); }
  /// Runs `event` at the end of the next frame, unless the ad behind `alive` is gone by then.
  void Post(std::weak_ptr<int> alive, std::function<void()> event);

  /// Only logs: the ids name no remote account here.
  void Initialize(const std::string& appId) override;
  /// The ad unit id is not used. A load reports loaded (or failed) a frame later; a loaded ad
  /// shows once per load, and "closed" follows the card's close a frame later. The ads must
  /// not outlive this SDK.
  std::unique_ptr<eg::FullScreenAd> CreateFullScreenAd(const std::string& adUnitId) override;
  /// The id and the position are not used: the banner is the card's bottom strip. Shown only
  /// once loaded; destroying the banner hides it.
  std::unique_ptr<eg::BannerAd> CreateBanner(const std::string& adUnitId,
                                             eg::BannerAd::Position position) override;
  /// Made on first use. Shown, it runs the card as a video; "rewarded" (kRewardType, 1)
  /// comes a frame after the bar is full, "closed" a frame after the close.
  eg::RewardedVideo& rewardedVideo() override;

  /// Runs the ads' events that are due.
  void FrameEnd(float dt) override;

 private:
  DeferredCallbacks events_;
  eg::Ref<HouseAdCard> card_;
  std::unique_ptr<eg::RewardedVideo> video_;
};
