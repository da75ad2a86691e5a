// Writes the game's sprite atlas: a PNG file for looking at the art outside the game, and the
// file the game reads at start instead of painting (the build writes it, with a header that
// compiles its id into the game).
//   eg_atlas [--out FILE] [--list] [--pack FILE --id-header FILE]

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/ArtAtlas.h"
#include "assets/ArtAtlasFile.h"
#include "assets/PngWriter.h"

namespace {

/// Writes `text` to `path` unless it holds it already, so what includes it is not rebuilt.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream held;
  if (in) held << in.rdbuf();
  if (in && held.str() == text) return true;
  in.close();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the sprite atlas as a PNG file, and the file the game reads"};
  std::string out = "atlas.png";
  std::string pack, idHeader;
  bool list = false;
  CLI::Option* outOption = app.add_option("--out", out, "PNG file to write");
  app.add_flag("--list", list, "also print every sprite's name and rectangle");
  CLI::Option* packOption =
      app.add_option("--pack", pack, "the atlas file the game reads (without --out, no PNG)");
  app.add_option("--id-header", idHeader, "C++ header to write the packed file's id to")
      ->needs(packOption);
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
  if (!pack.empty()) {
    const eg::Result<uint64_t> id = content::ArtAtlasFile::Write(atlas, pack);
    if (!id) {
      std::fprintf(stderr, "eg_atlas: %s\n", id.error().c_str());
      return 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "inline constexpr uint64_t kBuiltAtlasId = 0x%016llxull;\n",
                  static_cast<unsigned long long>(id.value()));
    if (!idHeader.empty() &&
        !WriteIfChanged(idHeader, std::string("// Written by eg_atlas --pack: the id of the atlas "
                                              "file this build wrote.\n#pragma once\n#include "
                                              "<cstdint>\n") +
                                      line)) {
      std::fprintf(stderr, "eg_atlas: cannot write %s\n", idHeader.c_str());
      return 1;
    }
    std::printf("%s: %d x %d pixels, %zu sprites, id %016llx\n", pack.c_str(), atlas.width(),
                atlas.height(), atlas.Names().size(), static_cast<unsigned long long>(id.value()));
    if (!outOption->count()) return 0;
  }
  if (!content::PngWriter::Write(out, atlas.width(), atlas.height(), atlas.pixels())) return 1;
  std::printf("%s: %d x %d pixels, %zu sprites, painted in %.1f ms\n", out.c_str(), atlas.width(),
              atlas.height(), atlas.Names().size(), ms);
  return 0;
}
