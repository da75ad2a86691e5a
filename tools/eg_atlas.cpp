// Writes the game's sprite atlas to a PNG file, for looking at the art outside the game.
//   eg_atlas [--out FILE] [--list]

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <string>

#include "assets/ArtAtlas.h"
#include "assets/PngWriter.h"

int main(int argc, char** argv) {
  CLI::App app{"Writes the sprite atlas as a PNG file"};
  std::string out = "atlas.png";
  bool list = false;
  app.add_option("--out", out, "PNG file to write");
  app.add_flag("--list", list, "also print every sprite's name and rectangle");
  CLI11_PARSE(app, argc, argv);

  auto start = std::chrono::steady_clock::now();
  const content::ArtAtlas& atlas = content::ArtAtlas::Get();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (list) {
    for (std::string_view name : atlas.Names()) {
      const content::SpriteRect* r = atlas.Find(name);
      std::printf("%-28.*s %4d %4d %3d x %3d\n", static_cast<int>(name.size()), name.data(), r->x,
                  r->y, r->w, r->h);
    }
  }
  if (!content::PngWriter::Write(out, atlas.width(), atlas.height(), atlas.pixels())) return 1;
  std::printf("%s: %d x %d pixels, %zu sprites, painted in %.1f ms\n", out.c_str(), atlas.width(),
              atlas.height(), atlas.Names().size(), ms);
  return 0;
}
