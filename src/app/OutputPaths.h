#pragma once
// Where a run may write its outputs (trace, screenshot): never over the stored settings, never
// onto a folder. Checked before anything is opened, so a refused run touches nothing.

#include <filesystem>
#include <optional>
#include <string>

struct AppOptions;

namespace OutputPaths {

/// Why `output` may not be written: it is `settingsFile`, one of its companions (-wal, -shm,
/// .lock) under any spelling or link, or a folder. Nothing when it may.
[[nodiscard]] std::optional<std::string> Refusal(const std::filesystem::path& output,
                                                 const std::filesystem::path& settingsFile);

/// The refusal of the first of the options' output paths that has one, naming its flag.
[[nodiscard]] std::optional<std::string> Check(const AppOptions& options,
                                               const std::filesystem::path& settingsFile);

}  // namespace OutputPaths
