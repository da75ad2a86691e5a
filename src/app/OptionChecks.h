#pragma once
// Checks of command-line values that say plainly what was expected, for values CLI11's own
// checks would let through (nan, inf, "") or describe oddly (1.5 "not in range 1 to 99").

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace OptionChecks {

/// Longest run --seconds accepts, so the frame count of a headless run stays exact.
inline constexpr double kMaxSeconds = 1e6;
/// The most frames --frames accepts: as long as the longest --seconds, headless.
inline constexpr long kMaxFrames = static_cast<long>(kMaxSeconds) * 60;

/// A finite number of seconds from 0 to kMaxSeconds.
[[nodiscard]] CLI::Validator Seconds();
/// A whole number from `first` to `last`.
[[nodiscard]] CLI::Validator WholeNumber(long first, long last);
/// A folder the stored files can live in (see FolderRefusal).
[[nodiscard]] CLI::Validator Folder();
/// A file name that is not empty.
[[nodiscard]] CLI::Validator FileName();

/// Why `folder` cannot hold the stored files: an empty or unusable name, something that is
/// not a folder, a folder of the kernel's (/proc, /sys), one that cannot be read, or a missing
/// one that cannot be made. A folder that can be read but not written is fine: the game reads
/// what it holds and says it cannot save.
[[nodiscard]] std::optional<std::string> FolderRefusal(const std::filesystem::path& folder);

}  // namespace OptionChecks
