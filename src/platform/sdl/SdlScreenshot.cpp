#include "platform/sdl/SdlScreenshot.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "platform/sdl/SdlCompanion.h"

namespace eg::sdl {

namespace {

using SavePng = int(SDLCALL*)(SDL_Surface* surface, SDL_RWops* out, int closeOut);

// IMG_SavePNG_RW, or null (with SDL's error set) when SDL_image is not there. Opened when the
// first picture is saved: linked, it and its image codecs would load at every start.
SavePng LoadSavePng() {
  static const SavePng save = []() -> SavePng {
    void* library = OpenSdlCompanion("SDL2_image");
    return library ? reinterpret_cast<SavePng>(SDL_LoadFunction(library, "IMG_SavePNG_RW"))
                   : nullptr;
  }();
  return save;
}

// Opened as every output is (see OpenOutputFile); SDL closes it.
SDL_RWops* OpenFile(const std::filesystem::path& file) {
  std::FILE* out = eg::OpenOutputFile(file);
  if (!out) {
    SDL_SetError("%s", std::strerror(errno));
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFP(out, SDL_TRUE);
  if (!rw) std::fclose(out);
  return rw;
}

}  // namespace

bool TakeScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  auto fail = [&](const std::string& what) {
    eg::Warn("Screenshot " + file.string() + ": " + what + ": " + SDL_GetError());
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
  const SavePng savePng = ok ? LoadSavePng() : nullptr;
  if (!ok) {
    fail("cannot read the pixels");
  } else if (!savePng) {
    ok = fail("no PNG writer");
  } else if (SDL_RWops* out = OpenFile(file); !out) {
    ok = fail("cannot open the file");
  } else {
    // The last bytes reach the file only when it closes, so closing tells whether it was
    // written (a full disk, a file of /proc).
    const bool saved = savePng(surface, out, 0) == 0;
    if (SDL_RWclose(out) != 0 || !saved) ok = fail("cannot write the file");
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace eg::sdl
