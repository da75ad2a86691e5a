#pragma once
// Where the game's run-time files (the level maps, the painted atlas) are. The binary never relies
// on the source folder it was built from, so an installed, packaged or moved copy finds its own
// files.

#include <filesystem>
#include <string>

#include "engine/Result.h"

class AssetFolder {
 public:
  /// Environment variable that points the game at an asset folder.
  static constexpr const char* kEnvVar = "EAGLEGUARD_ASSET_DIR";

  /// The asset folder of a binary that lies in `exeDir`, tried in this order: `chosen` (the
  /// --asset-dir flag) when not empty, `envValue` when not null or empty, the installed data
  /// folder relative to `exeDir`, then `exeDir`/assets (a build folder). A folder the player
  /// chose that holds no maps is an error rather than a reason to look elsewhere, so a typo
  /// never quietly runs other files. The error says where it looked.
  [[nodiscard]] static eg::Result<std::filesystem::path> Find(const std::string& chosen,
                                                              const char* envValue,
                                                              const std::filesystem::path& exeDir);
  /// Find for this process: its environment and the folder its binary lies in.
  [[nodiscard]] static eg::Result<std::filesystem::path> Locate(const std::string& chosen);
  /// The atlas file and the text pack the build wrote for this binary: with its installed
  /// data when that holds them, otherwise beside the binary (a build folder, whose assets
  /// are the source tree's); empty when the binary's folder is unknown.
  [[nodiscard]] static std::filesystem::path AtlasFile();
  [[nodiscard]] static std::filesystem::path TextPackFile();
  /// Whether `dir` holds the level maps.
  [[nodiscard]] static bool HoldsAssets(const std::filesystem::path& dir);
};
