#include "app/AssetFolder.h"

#include <SDL.h>

#include <cstdlib>

#include "assets/ArtAtlasFile.h"
#include "assets/LevelMap.h"
#include "platform/sdl/SdlTextPack.h"

namespace {

std::filesystem::path BinaryFolder() {
  std::filesystem::path dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}

/// A file the build wrote for this binary: with its installed data when that holds it,
/// otherwise beside the binary (a build folder); empty when the binary's folder is unknown.
std::filesystem::path BuiltFile(const char* name) {
  const std::filesystem::path exeDir = BinaryFolder();
  if (exeDir.empty()) return {};
  const std::filesystem::path installed = (exeDir / EG_INSTALLED_ASSETS / name).lexically_normal();
  std::error_code ec;
  if (std::filesystem::is_regular_file(installed, ec)) return installed;
  return exeDir / name;
}

eg::Result<std::filesystem::path> Chosen(const std::filesystem::path& dir, const char* by) {
  if (AssetFolder::HoldsAssets(dir)) return dir;
  return eg::Error{"no level maps in " + dir.string() + " (from " + by + "): expected " +
                   content::LevelMap::PathOf(dir, 1).string()};
}

}  // namespace

bool AssetFolder::HoldsAssets(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(content::LevelMap::PathOf(dir, 1), ec);
}

eg::Result<std::filesystem::path> AssetFolder::Find(const std::string& chosen, const char* envValue,
                                                    const std::filesystem::path& exeDir) {
  if (!chosen.empty()) return Chosen(chosen, "--asset-dir");
  if (envValue && *envValue) return Chosen(envValue, kEnvVar);
  std::string looked;
  if (!exeDir.empty()) {
    // EG_INSTALLED_ASSETS is the data folder relative to the binary's install folder, so a
    // copy installed under any prefix finds its files.
    for (const std::filesystem::path& dir :
         {(exeDir / EG_INSTALLED_ASSETS).lexically_normal(), exeDir / "assets"}) {
      if (HoldsAssets(dir)) return dir;
      looked += (looked.empty() ? "" : ", ") + dir.string();
    }
  } else {
    looked = "nowhere: the binary's own folder is unknown";
  }
  return eg::Error{"cannot find the game's level maps (looked in " + looked + "); set " + kEnvVar +
                   " or pass --asset-dir with the folder that holds levels/"};
}

eg::Result<std::filesystem::path> AssetFolder::Locate(const std::string& chosen) {
  return Find(chosen, std::getenv(kEnvVar), BinaryFolder());
}

std::filesystem::path AssetFolder::AtlasFile() {
  return BuiltFile(content::ArtAtlasFile::kFileName);
}

std::filesystem::path AssetFolder::TextPackFile() {
  return BuiltFile(eg::sdl::SdlTextPack::kFileName);
}
