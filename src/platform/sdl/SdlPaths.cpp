/*
 * Copies the per-user folder SDL provides into a path, then frees SDL's string; failure gives an
 * empty path.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace eg::sdl {

std::filesystem::path UserDataFolder() {
  char* path = SDL_GetPrefPath("EagleGuard", "eagleguard");
  if (!path) return {};
  std::filesystem::path out(path);
  SDL_free(path);
  return out;
}

}  // namespace eg::sdl
