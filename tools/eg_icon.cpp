// Paints the application icon from the game's own atlas: the player's tank on a patch of its
// battlefield ground. Writes DIR/<n>x<n>/apps/NAME.png for each size, the layout of an icon
// theme folder.
//   eg_icon --out-dir DIR --name NAME --size 16 --size 32 ...

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/ArtAtlas.h"
#include "assets/PixelCanvas.h"
#include "assets/PngWriter.h"

namespace {

content::PixelCanvas Sprite(std::string_view name) {
  const content::ArtAtlas& atlas = content::ArtAtlas::Get();
  const content::SpriteRect* r = atlas.Find(name);
  if (!r) return {};
  content::PixelCanvas out(r->w, r->h);
  for (int y = 0; y < r->h; ++y)
    for (int x = 0; x < r->w; ++x)
      out.Set(x, y, atlas.pixels()[static_cast<size_t>(r->y + y) * atlas.width() + r->x + x]);
  return out;
}

// Pixel art only scales by whole factors, so small sizes use the 16-pixel HUD tank, which was
// drawn to read at that size, and large ones the 32-pixel world tank.
content::PixelCanvas Icon(int size) {
  const content::PixelCanvas tank = Sprite(size < 32 ? "icon_tank" : "player_lv3_0");
  const int factor = std::max(1, size / std::max(1, tank.width()));
  const int groundSide = size / factor + 1;
  content::PixelCanvas icon(size, size);
  icon.Blit(Sprite("background_0").Crop(0, 0, groundSide, groundSide).Scaled(factor), 0, 0);
  const content::PixelCanvas big = tank.Scaled(factor);
  icon.Blit(big, (size - big.width()) / 2, (size - big.height()) / 2);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the application icon as PNG files of an icon theme folder"};
  std::string outDir;
  std::string name = "eagleguard";
  std::vector<int> sizes;
  app.add_option("--out-dir", outDir, "Folder to write <n>x<n>/apps/NAME.png into")->required();
  app.add_option("--name", name, "Icon name (the file name without .png)");
  app.add_option("--size", sizes, "Icon size in pixels (repeat for more)")
      ->required()
      ->check(CLI::Range(16, 1024));
  CLI11_PARSE(app, argc, argv);

  for (int size : sizes) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(outDir) / dims / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const content::PixelCanvas icon = Icon(size);
    if (ec || !content::PngWriter::Write((folder / (name + ".png")).string(), size, size,
                                         icon.pixels())) {
      std::fprintf(stderr, "eg_icon: cannot write the %s icon in %s\n", dims.c_str(),
                   folder.c_str());
      return 1;
    }
  }
  return 0;
}
