/*
 * Implements the full-screen, banner and rewarded ad interfaces on top of one shared card. Loading
 * and showing never call a handler directly: each event is posted to the SDK's queue together with
 * a weak token of its ad, and FrameEnd runs the ones that are due. An ad must be loaded before
 * Show has an effect, and the full-screen and video ads use up that load when shown.
 */
#include "services/HouseAds.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/HouseAdCard.h"

namespace {

constexpr const char* kNoCard = "no house card in this scene";

// What every house ad shares: its handlers' lifetime token and the load that never waits on
// a network.
class HouseAd {
 public:
  explicit HouseAd(HouseAds& sdk) : sdk_(sdk) {}

 protected:
  // Runs a handler of `handlers` in a later frame, while this ad still exists.
  template <class F>
  void Later(F event) {
    sdk_.Post(alive_, std::move(event));
  }
  // The same, for an answer from the card, which may outlive the ad.
  template <class F>
  auto LaterFromCard(F event) {
    // The card may call this after the ad is destroyed, so the token is tested before `this` is
    // touched. Later then tests it again when the event runs: a card closed in frame 10 gives its
    // "closed" at the end of frame 11.
    return [this, alive = std::weak_ptr<int>(alive_), event](auto&&...) {
      if (alive.lock()) Later(event);
    };
  }
  void Load(eg::AdHandlers& handlers, bool& loaded) {
    // The card is looked up when the event runs, not when the load is asked for, so one set in
    // between still counts. The captured references point into the ad, which the token check in
    // Post covers.
    Later([this, &handlers, &loaded] {
      loaded = sdk_.card() != nullptr;
      if (loaded && handlers.loaded) handlers.loaded();
      if (!loaded && handlers.failedToLoad) handlers.failedToLoad(kNoCard);
    });
  }
  static void Fire(const std::function<void()>& handler) {
    if (handler) handler();
  }

  HouseAds& sdk_;
  bool loaded_ = false;

 private:
  // Owned by the ad alone, so the weak copies in queued events expire when the ad is destroyed.
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

class HouseFullScreen : public eg::FullScreenAd, HouseAd {
 public:
  using HouseAd::HouseAd;
  void LoadAd(const eg::AdRequest&) override { Load(handlers, loaded_); }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    HouseAdCard* card = sdk_.card();
    if (!loaded_ || !card) return;
    loaded_ = false;  // one showing per load
    card->ShowCard(false, nullptr, LaterFromCard([this] { Fire(handlers.closed); }));
    // "opening" enters the queue before any close can add "closed", and the queue runs in order,
    // so the two keep their order even when the card closes in the same frame.
    Later([this] { Fire(handlers.opening); });
  }
};

class HouseBanner : public eg::BannerAd, HouseAd {
 public:
  using HouseAd::HouseAd;
  ~HouseBanner() override {
    if (HouseAdCard* card = sdk_.card()) card->ShowBanner(false);
  }
  void LoadAd(const eg::AdRequest&) override { Load(handlers, loaded_); }
  void Show() override {
    // A Show before the load has finished is not remembered; the caller has to show again once
    // loaded.
    if (HouseAdCard* card = sdk_.card(); card && loaded_) card->ShowBanner(true);
  }
  void Hide() override {
    if (HouseAdCard* card = sdk_.card()) card->ShowBanner(false);
  }
};

class HouseVideo : public eg::RewardedVideo, HouseAd {
 public:
  using HouseAd::HouseAd;
  void LoadAd(const eg::AdRequest&, const std::string&) override { Load(handlers, loaded_); }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    HouseAdCard* card = sdk_.card();
    if (!loaded_ || !card) return;
    loaded_ = false;
    // The reward hangs on the bar filling, not on the close, so a video closed early gives
    // "closed" without "rewarded".
    card->ShowCard(true, LaterFromCard([this] {
                     if (rewarded) rewarded({HouseAds::kRewardType, 1});
                   }),
                   LaterFromCard([this] { Fire(handlers.closed); }));
    Later([this] {
      Fire(handlers.opening);
      Fire(started);
    });
  }
};

}  // namespace

HouseAds::HouseAds(eg::Scene& scene) : events_(scene.time) {}

HouseAds::~HouseAds() = default;

void HouseAds::Post(std::weak_ptr<int> alive, std::function<void()> event) {
  // The queue holds only a weak token, so a waiting event does not keep its ad's token alive.
  events_.Post([alive = std::move(alive), event = std::move(event)] {
    if (alive.lock()) event();
  });
}

void HouseAds::Initialize(const std::string&) {
  eg::Log("HouseAds: every ad is the game's own card");
}

std::unique_ptr<eg::FullScreenAd> HouseAds::CreateFullScreenAd(const std::string&) {
  return std::make_unique<HouseFullScreen>(*this);
}

std::unique_ptr<eg::BannerAd> HouseAds::CreateBanner(const std::string&, eg::BannerAd::Position) {
  return std::make_unique<HouseBanner>(*this);
}

eg::RewardedVideo& HouseAds::rewardedVideo() {
  if (!video_) video_ = std::make_unique<HouseVideo>(*this);
  return *video_;
}

void HouseAds::FrameEnd(float) {
  events_.RunDue();
}
