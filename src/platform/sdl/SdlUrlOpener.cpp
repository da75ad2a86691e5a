/*
 * Checks a link's scheme against what the platform can open, then passes the link to the stored
 * open function and turns a failure into an error text.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace eg::sdl {

SdlUrlOpener::SdlUrlOpener(OpenFunction open) : open_(std::move(open)) {
  if (!open_) open_ = [](const char* url) { return SDL_OpenURL(url); };
}

bool SdlUrlOpener::SchemeHasHandler(const std::string& url) {
#ifdef __ANDROID__
  // Any scheme will do here; a text without a colon is refused.
  return url.find(':') != std::string::npos;
#else
  static constexpr std::array<std::string_view, 4> kDesktopSchemes = {
      "http:", "https:", "mailto:", "file:"};
  // Without a colon, npos + 1 wraps to 0 and leaves an empty scheme, which matches nothing. Lower
  // case lets "HTTPS:" match as well.
  std::string lower = url.substr(0, url.find(':') + 1);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kDesktopSchemes.begin(), kDesktopSchemes.end(), lower) != kDesktopSchemes.end();
#endif
}

bool SdlUrlOpener::OpenUrl(const std::string& url, std::string& error) {
  if (!SchemeHasHandler(url)) {
    error = "nothing on this platform opens links like " + url.substr(0, url.find(':') + 1);
    return false;
  }
  if (open_(url.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace eg::sdl
