#pragma once
// The platform services of the scene: the SDK facade's implementation template, the
// advertising component, the analytics manager, and the local backends (event store, player
// profile and leaderboard, house ads) for every service the app did not install itself.

#include <filesystem>

#include "services/ServiceSettings.h"

namespace eg {
class Scene;
}
class TarnSDK;

namespace content {

/// Creates the service objects and, where the scene has no client of a kind yet, its local
/// backend. The identifiers come from `assetDir`/services.json (absent: all empty, so no
/// store or social link opens). Registers the template "TarnSDKV1" and names it in `facade`,
/// which makes it on its first frame; creates "AdsManager", "AnalyticsManager" and the
/// services' canvas "ServicesCanvas" (leaderboard, sign-in and house-ad screens over every
/// other canvas). The local backends keep their files beside the settings table, or in
/// memory when the scene has none. Returns the identifiers read.
ServiceSettings AddServices(eg::Scene& scene, TarnSDK& facade,
                            const std::filesystem::path& assetDir);

}  // namespace content
