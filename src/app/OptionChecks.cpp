/*
 * Builds CLI11 validators from checks that return a reason for refusing. CLI11 takes an empty
 * string as success, so each validator ends in either "" or a message. The numeric ones parse the
 * text themselves, while Folder passes it to FolderRefusal, which can also be called directly.
 */
#include "app/OptionChecks.h"

#include <sys/statfs.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <system_error>

namespace OptionChecks {
namespace {

namespace fs = std::filesystem;

// The parse must use up the whole text: "12abc" is refused, and so is "1.5" as a long, because
// from_chars stops at the dot. Leading spaces, a plus sign and values that do not fit T fail as
// well.
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// File systems whose folders show the kernel's state and keep nothing written there.
bool KernelFolder(const fs::path& folder) {
  constexpr long kProc = 0x9fa0, kSys = 0x62656572, kDevPts = 0x1cd1;
  struct statfs info {};
  // A folder that cannot be queried is not counted as a kernel one; the access checks in
  // FolderRefusal then decide.
  if (statfs(folder.c_str(), &info) != 0) return false;
  return info.f_type == kProc || info.f_type == kSys || info.f_type == kDevPts;
}

CLI::Validator Check(std::optional<std::string> (*refusal)(const std::string&), const char* name) {
  return CLI::Validator([refusal](std::string& text) { return refusal(text).value_or(""); }, name);
}

}  // namespace

CLI::Validator Seconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double seconds = 0;
        // from_chars reads "inf" and "nan" as doubles, so a successful parse alone is not enough.
        if (ParseWhole(text, seconds) && std::isfinite(seconds) && seconds >= 0 &&
            seconds <= kMaxSeconds)
          return "";
        return "expected a number of seconds from 0 to " +
               std::to_string(static_cast<long>(kMaxSeconds)) + ", not " + Quoted(text);
      },
      "SECONDS");
}

CLI::Validator WholeNumber(long first, long last) {
  return CLI::Validator(
      [first, last](std::string& text) -> std::string {
        long value = 0;
        if (ParseWhole(text, value) && value >= first && value <= last) return "";
        return "expected a whole number from " + std::to_string(first) + " to " +
               std::to_string(last) + ", not " + Quoted(text);
      },
      "N");
}

std::optional<std::string> FolderRefusal(const fs::path& folder) {
  if (folder.empty()) return "expected a folder, not an empty name";
  std::error_code ec;
  fs::path existing = fs::absolute(folder, ec);
  // Kept to tell later whether the walk upwards moved. For /data/a/b with only /data present,
  // existing ends at /data and differs from whole.
  const fs::path whole = existing;
  // The nearest folder that is there: the named one, or the one it would be made in.
  while (!fs::exists(existing, ec)) {
    // The root is its own parent, so without this stop the loop would not end there.
    if (ec || existing == existing.root_path())
      return "cannot use " + Quoted(folder.string()) + " (" + ec.message() + ")";
    existing = existing.parent_path();
  }
  if (!fs::is_directory(existing, ec)) return Quoted(existing.string()) + " is not a folder";
  if (KernelFolder(existing))
    return Quoted(existing.string()) + " is a folder of the kernel's; nothing can be stored there";
  // A folder that is there needs only reading and entering; for a missing one, its nearest
  // existing ancestor must allow writing, since the new folder is made inside it.
  if (existing == whole) {
    if (access(existing.c_str(), R_OK | X_OK) != 0)
      return "cannot read the folder " + Quoted(existing.string());
  } else if (access(existing.c_str(), W_OK | X_OK) != 0) {
    return "cannot make the folder " + Quoted(folder.string()) + " in " + Quoted(existing.string());
  }
  return std::nullopt;
}

CLI::Validator Folder() {
  return Check([](const std::string& text) { return FolderRefusal(text); }, "DIR");
}

CLI::Validator FileName() {
  return Check(
      [](const std::string& text) -> std::optional<std::string> {
        if (text.empty()) return "expected a file name, not an empty one";
        return std::nullopt;
      },
      "FILE");
}

}  // namespace OptionChecks
