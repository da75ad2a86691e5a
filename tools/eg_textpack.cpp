// eg_textpack: renders the texts of the title's first frames into the text pack the game starts
// with. It builds the game's scene as a launch does, draws its first frames with the game's own
// renderer (SDL's dummy video driver, software renderer) to learn which texts they ask for at
// which sizes, wrap widths and alignments, and draws each with the SDL_ttf and font the game
// uses, so the pack holds exactly the pixels the game would make.
//   eg_textpack --out texts.pack [--font FILE] [--size WxH] [--frames N]

#include <SDL.h>
#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowedLoop.h"
#include "content/GameScene.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextPack.h"
#include "platform/sdl/SdlTextRasteriser.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// The keys the first `frames` frames of the title ask for at `width` x `height`, by id.
std::optional<std::map<std::string, eg::sdl::SdlTextKey>> FirstFrameKeys(const std::string& font,
                                                                         int width, int height,
                                                                         int frames) {
  std::string folder = (std::filesystem::temp_directory_path() / "eg_textpack-XXXXXX").string();
  if (!mkdtemp(folder.data())) return std::nullopt;
  std::optional<std::map<std::string, eg::sdl::SdlTextKey>> keys;
  {
    eg::SettingsTable settings(folder);  // outlives the scene, whose teardown still reaches it
    eg::Scene scene(1);
    scene.screen = {width, height};
    scene.SetSettings(&settings);
    scene.AddSystem<eg::AudioSystem>(nullptr);
    scene.Build([](eg::Scene& s) { content::BuildGameScene(s, EG_ASSET_DIR); });
    eg::sdl::SdlWindow window;
    if (window.Open("eg_textpack", width, height, {.hidden = true, .softwareRenderer = true})) {
      // No pack: every text the frames ask for goes through the cache's own keys.
      eg::sdl::SdlRenderer renderer(window.renderer(), GameArt(), {font, {}});
      keys.emplace();
      for (int frame = 0; frame < frames; ++frame) {
        scene.Frame(eg::Scene::kHeadlessFrame);
        renderer.Draw(scene);
        // After each frame: pictures of a moving text are let go a while later.
        for (eg::sdl::SdlTextKey& key : renderer.texts().keys()) keys->emplace(key.Id(), key);
      }
    } else {
      std::fprintf(stderr, "eg_textpack: no window: %s\n", window.error().c_str());
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders the texts of the title's first frames into the game's text pack"};
  std::string out;
  std::string font = eg::sdl::SdlTextCache::kDefaultFont;
  std::string size = "1280x720";
  int frames = 60;
  app.add_option("--out", out, "The pack to write")->required();
  app.add_option("--font", font, "The font the game draws with");
  app.add_option("--size", size, "The window's size at start, WxH");
  app.add_option("--frames", frames, "How many of the first frames to take the texts of")
      ->check(CLI::Range(1, 6000));
  CLI11_PARSE(app, argc, argv);
  int width = 0, height = 0;
  if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1) {
    std::fprintf(stderr, "eg_textpack: bad --size %s\n", size.c_str());
    return 2;
  }

  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  eg::LogSinks::SetEcho(false);
  const std::optional<std::map<std::string, eg::sdl::SdlTextKey>> keys =
      FirstFrameKeys(font, width, height, frames);
  if (!keys) return 1;

  eg::sdl::SdlTextRasteriser rasteriser(font);
  std::vector<eg::sdl::SdlTextPack::Picture> pictures;
  for (const auto& [id, key] : *keys) {
    SDL_Surface* surface = rasteriser.Render(key);
    if (!surface) {
      std::fprintf(stderr, "eg_textpack: SDL_ttf cannot draw '%s': %s\n", key.text.c_str(),
                   SDL_GetError());
      return 1;
    }
    eg::Result<eg::sdl::SdlTextPack::Picture> picture =
        eg::sdl::SdlTextPack::FromSurface(key, *surface);
    SDL_FreeSurface(surface);
    if (!picture) {
      std::fprintf(stderr, "eg_textpack: %s\n", picture.error().c_str());
      return 1;
    }
    pictures.push_back(std::move(picture).value());
  }
  if (const std::optional<std::string> failed = eg::sdl::SdlTextPack::Write(out, font, pictures)) {
    std::fprintf(stderr, "eg_textpack: %s\n", failed->c_str());
    return 1;
  }
  std::printf("eg_textpack: %zu texts of the first %d frames at %dx%d in %s\n", pictures.size(),
              frames, width, height, out.c_str());
  return 0;
}
