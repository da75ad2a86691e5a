#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include "app/OptionChecks.h"

std::optional<int> AppOptions::Parse(int argc, char** argv) {
  CLI::App cli{"Eagle Guard: guard the eagle, stop the tanks."};
  cli.add_option("--data-dir", dataDir, "Folder of the stored settings (default: per-user folder)")
      ->check(OptionChecks::Folder());
  cli.add_option("--asset-dir", assetDir, "Folder of the level maps (default: beside the binary)");
  cli.set_version_flag("--version", std::string("eagleguard ") + EG_VERSION);
  cli.add_option("--seed", seed, "Seed of the random generator (runs repeat for one seed)");
  cli.add_flag("--headless", headless, "Run without a window, 1/60 s per frame");
  auto* sec = cli.add_option("--seconds", seconds, "Stop after this many real seconds")
                  ->check(OptionChecks::Seconds());
  cli.add_option("--frames", frames, "Stop after this many frames")
      ->check(CLI::NonNegativeNumber)
      ->excludes(sec);
  cli.add_option("--trace", tracePath, "Write what happened as JSON Lines to this file");
  cli.add_flag("--state", printState, "Print the game state as JSON when the run ends");
  cli.add_option("--level", level, "Start straight in this level")
      ->check(OptionChecks::WholeNumber(1, 99));
  auto* bot = cli.add_flag("--autoplay", autoplay, "A bot drives the player tank");
  cli.add_flag("--campaign", campaign,
               "The bot also presses next level on a won tally and restart on a lost one")
      ->needs(bot);
  cli.add_flag("--analytics", analytics,
               "Print a summary of the locally stored analytics and exit");
  cli.add_option("--screenshot", screenshotPath, "Write a PNG of the last frame to this file");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}
