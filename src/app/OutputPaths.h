#pragma once
// Where a run may write its outputs (trace, screenshot, state): never over a stored file of
// the data folder, never onto a folder. Every link in an output's name is followed, dangling
// ones too (a link to a store's WAL that does not exist yet is still a link to the WAL), and
// the output is then opened by the followed name, so a link put in its place after the check
// cannot send it elsewhere.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Result.h"

struct AppOptions;

namespace OutputPaths {

/// `path` made absolute with every symbolic link in it followed, whether or not what a link
/// names exists yet. The kernel's own links of /proc that name no file (a pipe, a socket) are
/// kept as they are. An error for a loop of links.
[[nodiscard]] eg::Result<std::filesystem::path> Resolve(const std::filesystem::path& path);

/// Why `output` may not be written: an empty name, a loop of links, a file of the stores of
/// `dataFolder` or a file inside a name of theirs (under any spelling, link or hard link), or
/// a folder. Nothing when it may.
[[nodiscard]] std::optional<std::string> Refusal(const std::filesystem::path& output,
                                                 const std::filesystem::path& dataFolder);

/// Whether the open descriptor `fd` is a file of the stores of `dataFolder`.
[[nodiscard]] bool IsStoreFile(int fd, const std::filesystem::path& dataFolder);

/// Why the run may not write to its standard output or error: one of them is a file of the
/// stores of `dataFolder` (a shell's redirection). Standard error found there is first sent to
/// /dev/null, so not even the refusal reaches the store.
[[nodiscard]] std::optional<std::string> StreamRefusal(const std::filesystem::path& dataFolder);

/// Checks each output the options ask for, naming the flag of the first refused; on success
/// each output path is replaced by its followed name, to be opened as it was checked.
[[nodiscard]] std::optional<std::string> Check(AppOptions& options,
                                               const std::filesystem::path& dataFolder);

}  // namespace OutputPaths
