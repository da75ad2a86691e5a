#pragma once
// The command line of the game binary.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Screen.h"

struct AppOptions {
  std::string dataDir;           ///< empty: the platform's per-user data folder
  std::string assetDir;          ///< empty: found by AssetFolder
  std::optional<uint32_t> seed;  ///< absent: 1 headless, the clock in a window
  bool headless = false;
  /// Seconds to run on the unscaled clock: simulated (1/60 s a frame) headless, real in a window.
  std::optional<double> seconds;
  std::optional<long> frames;
  std::string tracePath;
  /// Straight into this level (1 to 99), as the level select would start it.
  std::optional<int> level;
  /// 2: both players are in from the start.
  int players = 1;
  /// A bot drives the player tanks.
  bool autoplay = false;
  /// With autoplay, the bot also presses next level and restart: the whole game, from the
  /// highest level reached.
  bool campaign = false;
  /// When set, a PNG of the last frame is written here.
  std::string screenshotPath;
  bool printState = false;
  /// Print the summary of the locally stored analytics events and exit.
  bool analytics = false;
  /// Every console line on standard error, not only the warnings.
  bool verbose = false;
  /// The window's size at start; the screen of headless runs and their screenshots.
  eg::Screen size{1280, 720};
  /// When set, timed inputs are read from this file (see InputScript.h).
  std::string scriptPath;
  /// When set, the run is recorded here as a replay (see ReplayReader.h).
  std::string recordPath;
  /// When set, the run replays this file, or with "last" the newest kept session.
  std::string replayPath;
  /// Not a flag: the id of the atlas file the build wrote beside the assets, set by the game
  /// binary. Unset, the atlas is painted.
  std::optional<uint64_t> atlasId;

  /// Parses argv. On --help or a bad flag, returns the exit code to leave with.
  std::optional<int> Parse(int argc, char** argv);
  /// The files a run writes, by flag; an empty name is one not asked for.
  [[nodiscard]] std::vector<std::pair<const char*, std::string*>> Outputs();
  /// True when nothing on the command line says what to run: a bare launch.
  [[nodiscard]] bool BareLaunch() const;

  /// The game's version, as --version prints it and a replay's header names it.
  [[nodiscard]] static std::string Version();

  /// "WxH" (both whole numbers from 1 to kMaxSide) as a screen; nullopt for anything else.
  [[nodiscard]] static std::optional<eg::Screen> ParseSize(const std::string& text);
  static constexpr int kMaxSide = 16384;
};
