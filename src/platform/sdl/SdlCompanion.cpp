/*
 * Forms the shared library's file name for the platform, so "SDL2_image" becomes
 * "libSDL2_image-2.0.so.0" on Linux, and loads it through SDL.
 */
#include "platform/sdl/SdlCompanion.h"

#include <SDL.h>

namespace eg::sdl {

void* OpenSdlCompanion(const std::string& name) {
#if defined(_WIN32)
  const std::string file = name + ".dll";
#elif defined(__APPLE__)
  const std::string file = "lib" + name + "-2.0.0.dylib";
#else
  const std::string file = "lib" + name + "-2.0.so.0";
#endif
  return SDL_LoadObject(file.c_str());
}

}  // namespace eg::sdl
