#include "services/LinkOpener.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UrlOpener.h"

namespace {

constexpr std::string_view kMarket = "market://";

bool TryOpen(eg::Scene& scene, eg::UrlOpener* opener, const std::string& url, std::string& error) {
  const bool opened = opener && opener->OpenUrl(url, error);
  if (!opener) error = "no URL opener on this platform";
  scene.trace.Record("link", {{"url", url}, {"opened", opened}});
  return opened;
}

}  // namespace

std::string LinkOpener::WebFallback(const std::string& url) {
  if (!url.starts_with(kMarket)) return "";
  return "https://play.google.com/store/apps/" + url.substr(kMarket.size());
}

bool LinkOpener::Open(eg::Scene& scene, const std::string& url) {
  auto* opener = scene.GetSystem<eg::UrlOpener>();
  std::string error;
  if (TryOpen(scene, opener, url, error)) return true;
  const std::string fallback = WebFallback(url);
  if (!fallback.empty()) {
    eg::Warn("Link: cannot open " + url + " (" + error + "); trying " + fallback);
    if (TryOpen(scene, opener, fallback, error)) return true;
  }
  // Names the address tried last: the web page for a store link, otherwise the link itself.
  eg::Warn("Link: cannot open " + (fallback.empty() ? url : fallback) + " (" + error + ")");
  return false;
}
