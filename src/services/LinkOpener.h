#pragma once
// Opens store and web links through the scene's URL opener. Every attempt is written to the
// trace as a "link" record; a store link the platform cannot open falls back to its web
// page, and a link that cannot be opened at all is logged, never passed off as opened.

#include <string>

namespace eg {
class Scene;
}

class LinkOpener {
 public:
  LinkOpener() = delete;

  /// Returns whether the platform opened the link or its fallback. Each try is traced as
  /// "link" with "url" and "opened"; a failure is logged with the platform's reason. Without
  /// a URL opener in the scene nothing opens (false).
  static bool Open(eg::Scene& scene, const std::string& url);
  /// The web page of a "market://" store link: "market://details?id=x" gives
  /// "https://play.google.com/store/apps/details?id=x". "" for any other link.
  [[nodiscard]] static std::string WebFallback(const std::string& url);
};
