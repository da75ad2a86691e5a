#pragma once
// The desktop's or phone's opening of web and store links, as a scene system: the app adds
// one in a window; a scene without one opens nothing.

#include <string>

#include "engine/SceneSystem.h"

namespace eg {

class UrlOpener : public SceneSystem {
 public:
  /// Hands `url` to the platform. False when the platform could not open it; `error` then
  /// says why.
  virtual bool OpenUrl(const std::string& url, std::string& error) = 0;
};

}  // namespace eg
