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

  explicit HouseAds(eg::Scene& scene);
  ~HouseAds() override;

  /// The card every ad shows; without one every load fails.
  void SetCard(HouseAdCard& card) { card_ = card; }
  [[nodiscard]] HouseAdCard* card() const { return card_.Get(); }
  /// Runs `event` in a later frame, unless the ad behind `alive` is gone by then.
  void Post(std::weak_ptr<int> alive, std::function<void()> event);

  void Initialize(const std::string& appId) override;
  std::unique_ptr<eg::FullScreenAd> CreateFullScreenAd(const std::string& adUnitId) override;
  std::unique_ptr<eg::BannerAd> CreateBanner(const std::string& adUnitId,
                                             eg::BannerAd::Position position) override;
  eg::RewardedVideo& rewardedVideo() override;

  void FrameEnd(float dt) override;

 private:
  DeferredCallbacks events_;
  eg::Ref<HouseAdCard> card_;
  std::unique_ptr<eg::RewardedVideo> video_;
};
