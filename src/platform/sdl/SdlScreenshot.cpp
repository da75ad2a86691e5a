#include "platform/sdl/SdlScreenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/Log.h"

bool TakeScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  auto fail = [&](const std::string& what) {
    eg::Log("Screenshot " + file.string() + ": " + what + ": " + SDL_GetError());
    return false;
  };
  int width = 0, height = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0)
    return fail("no renderer");
  // Three channels: the shown screen is opaque, whatever alpha the back buffer holds.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) return fail("no memory for the pixels");
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                 surface->pitch) == 0;
  if (!ok) {
    fail("cannot read the pixels");
  } else if (SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb"); !out) {
    ok = fail("cannot open the file");
  } else {
    // The last bytes reach the file only when it closes, so closing tells whether it was
    // written (a full disk, a file of /proc).
    const bool saved = IMG_SavePNG_RW(surface, out, 0) == 0;
    if (SDL_RWclose(out) != 0 || !saved) ok = fail("cannot write the file");
  }
  SDL_FreeSurface(surface);
  return ok;
}
