/*
 * Reads the service identifiers from a JSON file, starting from the defaults and replacing a value
 * only when the file holds a usable one. Bad input is logged rather than thrown, so one wrong
 * entry does not cost the others.
 */
#include "services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

template <class T>
void Read(const nlohmann::json& json, const char* key, T& out, const std::string& file) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  try {
    // get() throws on a type mismatch before the assignment, so out keeps its default:
    // "useVideoReward": "yes" is logged and stays false.
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    eg::Warn("Services: " + file + ": \"" + key + "\" has the wrong kind of value; ignored");
  }
}

bool IsHexDeviceId(const std::string& id) {
  // The lambda takes unsigned char because isxdigit is undefined for negative char values.
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
  ServiceSettings s;
  std::ifstream in(file);
  if (!in) return s;
  const std::string name = file.string();
  // With exceptions turned off, a syntax error yields a discarded value, which the object test
  // below also catches.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) {
    eg::Warn("Services: " + name + " is not a JSON object; every service identifier is empty");
    return s;
  }
  const std::pair<const char*, std::string*> strings[] = {
      {"leaderboardId", &s.leaderboardId},
      {"packageId", &s.packageId},
      {"socialPage", &s.socialPage},
      {"androidAppId", &s.androidAppId},
      {"androidBannerAdsId", &s.androidBannerAdsId},
      {"androidFullscreenAdsId", &s.androidFullscreenAdsId},
      {"androidVideoAdsId", &s.androidVideoAdsId},
      {"iosAppId", &s.iosAppId},
      {"iosBannerAdsId", &s.iosBannerAdsId},
      {"iosFullscreenAdsId", &s.iosFullscreenAdsId},
      {"iosVideoAdsId", &s.iosVideoAdsId},
      {"testDeviceId", &s.testDeviceId},
  };
  for (const auto& [key, out] : strings) Read(json, key, *out, name);
  Read(json, "useVideoReward", s.useVideoReward, name);
  Read(json, "analyticsUnavailable", s.analyticsUnavailable, name);
  // An empty id means none is configured and passes without a warning.
  if (!s.testDeviceId.empty() && !IsHexDeviceId(s.testDeviceId)) {
    eg::Warn("Services: " + name + ": \"testDeviceId\" is not 32 hexadecimal digits; ignored");
    s.testDeviceId.clear();
  }
  return s;
}
