#pragma once
// Checks of command-line values that say plainly what was expected, for values CLI11's own
// checks would let through (nan, inf) or describe oddly (1.5 "not in range 1 to 99").

#include <CLI/CLI.hpp>

namespace OptionChecks {

/// Longest run --seconds accepts, so the frame count of a headless run stays exact.
inline constexpr double kMaxSeconds = 1e6;

/// A finite number of seconds from 0 to kMaxSeconds.
[[nodiscard]] CLI::Validator Seconds();
/// A whole number from `first` to `last`.
[[nodiscard]] CLI::Validator WholeNumber(long first, long last);
/// A folder name that is not empty.
[[nodiscard]] CLI::Validator Folder();

}  // namespace OptionChecks
