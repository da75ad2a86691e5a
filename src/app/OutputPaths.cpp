/*
 * Compares an output path with the settings file and its companions, then tests for a folder, and
 * returns the first reason to refuse it. Empty option paths are skipped.
 */
#include "app/OutputPaths.h"

#include <system_error>

#include "app/AppOptions.h"

namespace OutputPaths {
namespace {

namespace fs = std::filesystem;

// The same file, whether named through "..", a symbolic link or another hard link.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Sees through links, but only where the files exist. For a companion not created yet, the
  // resolved paths below are compared instead.
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path left = fs::weakly_canonical(fs::absolute(a, ec), ec);
  if (ec) return false;
  const fs::path right = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !ec && left == right;
}

}  // namespace

std::optional<std::string> Refusal(const fs::path& output, const fs::path& settingsFile) {
  for (const char* companion : {"", "-wal", "-shm", ".lock"}) {
    fs::path file = settingsFile;
    // Appends to the file name without a separator, so "save.db" becomes "save.db-wal". The empty
    // companion stands for the settings file itself.
    file += companion;
    if (SameFile(output, file))
      return output.string() + " is the stored settings file " + file.string() +
             "; writing there would destroy the player's progress";
  }
  std::error_code ec;
  if (fs::is_directory(output, ec)) return output.string() + " is a folder, not a file";
  return std::nullopt;
}

std::optional<std::string> Check(const AppOptions& options, const fs::path& settingsFile) {
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--trace", &options.tracePath}, {"--screenshot", &options.screenshotPath}};
  for (const auto& [flag, path] : outputs) {
    if (path->empty()) continue;
    if (auto refusal = Refusal(*path, settingsFile)) return std::string(flag) + ": " + *refusal;
  }
  return std::nullopt;
}

}  // namespace OutputPaths
