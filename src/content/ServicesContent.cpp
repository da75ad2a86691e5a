#include "content/ServicesContent.h"

#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAnalytics.h"
#include "services/ServiceSettings.h"
#include "services/TarnSDK.h"
#include "services/TarnSDKV1.h"

namespace {

// The data folder of the local backends: beside the settings table; none keeps them in memory.
std::filesystem::path DataFolder(const eg::Scene& scene) {
  return scene.hasSettings() ? scene.settings().path().parent_path() : std::filesystem::path();
}

void AddLocalBackends(eg::Scene& scene, const ServiceSettings& ids) {
  if (!scene.GetSystem<eg::AnalyticsClient>())
    scene.AddSystem<LocalAnalytics>(
        scene, LocalAnalytics::Options{DataFolder(scene), ids.analyticsUnavailable, {}});
}

}  // namespace

void AddServices(eg::Scene& scene, TarnSDK& facade, const std::filesystem::path& assetDir) {
  const ServiceSettings ids = ServiceSettings::Load(assetDir / "services.json");
  AddLocalBackends(scene, ids);

  TarnSDK::GamePlatform::highScoreLeaderboardId = ids.leaderboardId;
  scene.templates.Register("TarnSDKV1", [ids](eg::GameObject& root) {
    auto& sdk = root.AddComponent<TarnSDKV1>();
    sdk.packageId = ids.packageId;
    sdk.socialPage = ids.socialPage;
  });
  facade.sdkTemplate = {"TarnSDKV1"};

  auto& ads = scene.CreateObject("AdsManager").AddComponent<AdsManager>();
  ads.AndroidAppId = ids.androidAppId;
  ads.AndroidBannerAdsId = ids.androidBannerAdsId;
  ads.AndroidFullscreenAdsId = ids.androidFullscreenAdsId;
  ads.AndroidVideoAdsId = ids.androidVideoAdsId;
  ads.IOSAppId = ids.iosAppId;
  ads.IOSBannerAdsId = ids.iosBannerAdsId;
  ads.IOSFullscreenAdsId = ids.iosFullscreenAdsId;
  ads.IOSVideoAdsId = ids.iosVideoAdsId;
  ads.testDeviceId = ids.testDeviceId;
  ads.useVideoReward = ids.useVideoReward;

  scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
}
