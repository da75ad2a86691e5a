#pragma once
// The identifiers of the outside services: leaderboard, store package, social page, ad units,
// test device. They are configuration, read from services.json beside the game's assets, and
// never written into the code. Every one is empty until configured.

#include <filesystem>
#include <string>

struct ServiceSettings {
  /// The game-services leaderboard behind the name "HighScore".
  std::string leaderboardId;
  /// The application's store package, for the rating link.
  std::string packageId;
  /// The social page that sharing and liking open.
  std::string socialPage;
  /// The advertising application and ad unit ids, under the same names in services.json.
  std::string androidAppId, androidBannerAdsId, androidFullscreenAdsId, androidVideoAdsId;
  std::string iosAppId, iosBannerAdsId, iosFullscreenAdsId, iosVideoAdsId;
  /// The advertising SDK's id of a device that gets test ads only: 32 hexadecimal digits.
  std::string testDeviceId;
  /// Whether rewarded videos are loaded at all.
  bool useVideoReward = false;
  /// The local analytics client reports itself unavailable: no event is kept.
  bool analyticsUnavailable = false;

  /// Reads `file`. A missing file gives the defaults; a bad file, a value of the wrong kind or
  /// a malformed test-device id is logged and that value keeps its default.
  [[nodiscard]] static ServiceSettings Load(const std::filesystem::path& file);
};
