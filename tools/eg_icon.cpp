// Paints the application icon from the game's own atlas. Writes DIR/<n>x<n>/apps/NAME.png for
// each size, the layout of an icon theme folder, and with --pixels-header the window's icon as
// a C++ header.
//   eg_icon --out-dir DIR --name NAME --size 16 --size 32 ... [--pixels-header FILE]

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/AppIcon.h"
#include "assets/PngWriter.h"

namespace {

// The window's icon, compiled into the game so that the window needs neither the atlas's
// painters nor a PNG reader at start.
bool WritePixelsHeader(const std::string& path, int size) {
  const content::PixelCanvas icon = content::PaintAppIcon(size);
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  std::fprintf(out,
               "// Written by eg_icon --pixels-header: the window's icon, RGBA8 as 0xRRGGBBAA.\n"
               "#pragma once\n#include <cstdint>\n"
               "inline constexpr int kAppIconSize = %d;\n"
               "inline constexpr uint32_t kAppIconPixels[] = {",
               size);
  for (size_t i = 0; i < icon.pixels().size(); ++i)
    std::fprintf(out, "%s0x%08xu,", i % 8 ? " " : "\n    ", icon.pixels()[i]);
  std::fprintf(out, "\n};\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the application icon as PNG files of an icon theme folder"};
  std::string outDir;
  std::string name = "eagleguard";
  std::vector<int> sizes;
  std::string pixelsHeader;
  int pixelsSize = 48;
  app.add_option("--out-dir", outDir, "Folder to write <n>x<n>/apps/NAME.png into");
  app.add_option("--pixels-header", pixelsHeader,
                 "Also write the icon's pixels as a C++ header, for the window");
  app.add_option("--pixels-size", pixelsSize, "The size of the header's icon")
      ->check(CLI::Range(16, 256));
  app.add_option("--name", name, "Icon name (the file name without .png)");
  app.add_option("--size", sizes, "Icon size in pixels (repeat for more)")
      ->check(CLI::Range(16, 1024));
  CLI11_PARSE(app, argc, argv);
  if (!sizes.empty() && outDir.empty()) {
    std::fprintf(stderr, "eg_icon: --size needs --out-dir\n");
    return 2;
  }
  if (!pixelsHeader.empty() && !WritePixelsHeader(pixelsHeader, pixelsSize)) {
    std::fprintf(stderr, "eg_icon: cannot write %s\n", pixelsHeader.c_str());
    return 1;
  }

  for (int size : sizes) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(outDir) / dims / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const content::PixelCanvas icon = content::PaintAppIcon(size);
    if (ec || !content::PngWriter::Write((folder / (name + ".png")).string(), size, size,
                                         icon.pixels())) {
      std::fprintf(stderr, "eg_icon: cannot write the %s icon in %s\n", dims.c_str(),
                   folder.c_str());
      return 1;
    }
  }
  return 0;
}
