/*
 * Turns the command line into the fields of AppOptions, which the rest of the program reads
 * afterwards. Parse binds options to fields, declares which of them need or exclude one another,
 * and then lets CLI11 fill them in one pass. Window sizes take a detour through ParseSize and
 * ReadSide, since they are two numbers in one word. The result tells the caller whether to go on
 * or to exit with a given status; flags such as --analytics are merely recorded for the caller to
 * act on.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>

#include "app/OptionChecks.h"
#include "battlefield/LevelCount.h"

namespace {

// Accepts a side only when the whole text is one decimal number from 1 to kMaxSide. Comparing
// `end` with the end of the text refuses trailing characters: "720p" stops at the p. Empty text, a
// leading space or plus sign, and a number too big for int give an error from from_chars; "-5"
// parses but falls to the range check.
std::optional<int> ReadSide(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > AppOptions::kMaxSide) return std::nullopt;
  return value;
}

}  // namespace

// Splits at the first x of either case, so "1280x720" gives "1280" and "720". A second x stays in
// the height and is refused there: "12x3x4" leaves "3x4". With "1280x" the height is an empty
// view, which ReadSide refuses.
std::optional<eg::Screen> AppOptions::ParseSize(const std::string& text) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  const auto width = ReadSide(std::string_view(text).substr(0, x));
  const auto height = ReadSide(std::string_view(text).substr(x + 1));
  if (!width || !height) return std::nullopt;
  return eg::Screen{*width, *height};
}

// The pointers lead into this object, so a caller can change the paths through them, and they must
// not be used after it is gone.
std::vector<std::pair<const char*, std::string*>> AppOptions::Outputs() {
  return {{"--trace", &tracePath}, {"--screenshot", &screenshotPath}, {"--record", &recordPath}};
}

std::string AppOptions::Version() {
  return EG_VERSION;
}

// Options that leave the kind of run alone, such as --size, --seed, --players or --trace, don't
// count here: a launch with just --size 800x600 is still bare.
bool AppOptions::BareLaunch() const {
  return !headless && !seconds && !frames && !level && !autoplay && !campaign &&
         scriptPath.empty() && recordPath.empty() && replayPath.empty();
}

// An empty result means go on; a number is the exit status.
std::optional<int> AppOptions::Parse(int argc, char** argv) {
  CLI::App cli{"Eagle Guard: guard the eagle, stop the tanks."};
  cli.add_option("--data-dir", dataDir, "Folder of the stored settings (default: per-user folder)")
      ->check(OptionChecks::Folder());
  cli.add_option("--asset-dir", assetDir, "Folder of the level maps (default: beside the binary)");
  cli.set_version_flag("--version", "eagleguard " + Version());
  auto* seedOption =
      cli.add_option("--seed", seed, "Seed of the random generator (runs repeat for one seed)")
          ->check(OptionChecks::WholeNumber(0, std::numeric_limits<uint32_t>::max()));
  cli.add_flag("--headless", headless, "Run without a window, 1/60 s per frame");
  auto* sec =
      cli.add_option("--seconds", seconds,
                     "Stop after this many seconds: headless, simulated seconds at 1/60 s a "
                     "frame; in a window, real seconds on the unscaled clock")
          ->check(OptionChecks::Seconds());
  cli.add_option("--frames", frames, "Stop after this many frames")
      ->check(OptionChecks::WholeNumber(0, OptionChecks::kMaxFrames))
      ->excludes(sec);
  auto* sizeOption =
      cli.add_option_function<std::string>(
             "--size",
             [this](const std::string& text) {
               // Throwing here makes a bad size end like any other refused option, in the
               // ParseError handler below.
               const auto parsed = ParseSize(text);
               if (!parsed)
                 throw CLI::ValidationError(
                     "--size", "expected WIDTHxHEIGHT in pixels such as 1280x720, each from 1 to " +
                                   std::to_string(kMaxSide) + ", not \"" + text + "\"");
               size = *parsed;
             },
             "Window size at start, and the screen of headless runs and screenshots (default "
             "1280x720)")
          ->type_name("WxH");
  auto* script = cli.add_option("--script", scriptPath,
                                "Play timed inputs from this JSON Lines file (see the README)");
  auto* record = cli.add_option("--record", recordPath,
                                "Record the run into this file, to be played with --replay")
                     ->check(OptionChecks::FileName());
  auto* replay =
      cli.add_option("--replay", replayPath,
                     "Play a recorded run again from its own start (\"last\": the newest kept "
                     "session); with --headless as fast as it goes, else at its recorded pace")
          ->type_name("FILE|last")
          ->excludes(script, record);
  cli.add_option("--trace", tracePath, "Write what happened as JSON Lines to this file")
      ->check(OptionChecks::FileName());
  cli.add_flag("--state", printState,
               "Print the whole game state as one JSON object, the last line of standard output");
  auto* levelOption = cli.add_option("--level", level, "Start straight in this level")
                          ->check(OptionChecks::WholeNumber(1, kLevelCount));
  auto* playersOption =
      cli.add_option("--players", players, "2: both players are in from the start (default 1)")
          ->check(OptionChecks::WholeNumber(1, 2));
  auto* bot = cli.add_flag("--autoplay", autoplay, "A bot drives the player tanks");
  // The need goes one way: --campaign without --autoplay is refused, while --autoplay works alone.
  auto* campaignFlag =
      cli.add_flag("--campaign", campaign,
                   "The bot also presses next level on a won tally and restart on a lost one")
          ->needs(bot);
  // A replay starts from what the recorded run started from.
  replay->excludes(seedOption)
      ->excludes(sizeOption)
      ->excludes(levelOption)
      ->excludes(playersOption)
      ->excludes(bot)
      ->excludes(campaignFlag);
  cli.add_flag("--analytics", analytics,
               "Print a summary of the locally stored analytics and exit");
  cli.add_option("--screenshot", screenshotPath, "Write a PNG of the last frame to this file")
      ->check(OptionChecks::FileName());
  cli.add_flag("--verbose", verbose,
               "Every console line on standard error too, not only warnings and errors");
  cli.footer(
      "With no flag the window opens on the title. With no display (or only SDL's dummy or "
      "offscreen video) the game says so and plays a headless demo: the bot plays level 1.");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // Help and version requests arrive as exceptions too. Success derives from ParseError, so its
    // handler must come first, or --help would be reported as an error with status 2.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, and the status of every other refused launch.
    std::cerr << "eagleguard: " << e.what() << '\n';
    return 2;
  }
  return std::nullopt;
}
