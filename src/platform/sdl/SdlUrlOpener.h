#pragma once
// Links handed to SDL_OpenURL, which gives them to the desktop's browser or the phone's apps.
// A desktop has no store app, so there only web, mail and file links are tried; any other
// scheme is refused at once and the caller can fall back to a web page.

#include <functional>
#include <string>

#include "engine/UrlOpener.h"

namespace eg::sdl {

class SdlUrlOpener : public eg::UrlOpener {
 public:
  /// Opens a URL and returns 0 on success, as SDL_OpenURL does.
  using OpenFunction = std::function<int(const char* url)>;

  /// `open` replaces SDL_OpenURL in tests.
  explicit SdlUrlOpener(OpenFunction open = {});

  bool OpenUrl(const std::string& url, std::string& error) override;

  /// Whether this platform has something to open links of `url`'s scheme with.
  [[nodiscard]] static bool SchemeHasHandler(const std::string& url);

 private:
  OpenFunction open_;
};

}  // namespace eg::sdl
