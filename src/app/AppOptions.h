#pragma once
// The command line of the game binary.

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  std::string dataDir;           ///< empty: the platform's per-user data folder
  std::string assetDir;          ///< empty: found by AssetFolder
  std::optional<uint32_t> seed;  ///< absent: 1 headless, the clock in a window
  bool headless = false;
  std::optional<double> seconds;  ///< real seconds to run, counted on the unscaled clock
  std::optional<long> frames;
  std::string tracePath;
  /// Straight into this level (1 to 99), as the level select would start it.
  std::optional<int> level;
  /// A bot drives the player tank.
  bool autoplay = false;
  /// With autoplay, the bot also presses next level and restart: the whole game, from the
  /// highest level reached.
  bool campaign = false;
  /// When set, a PNG of the last frame is written here.
  std::string screenshotPath;
  bool printState = false;
  /// Print the summary of the locally stored analytics events and exit.
  bool analytics = false;

  /// Parses argv. On --help or a bad flag, returns the exit code to leave with.
  std::optional<int> Parse(int argc, char** argv);
};
