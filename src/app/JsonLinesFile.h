#pragma once
// The bounds of a JSON Lines file the game is handed (a --script, a replay), checked before a
// line is read, so no file can make the game read for ever or fill its memory: a regular file
// of at most kMaxBytes, lines of at most kMaxLineBytes, no NUL byte.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Result.h"

namespace JsonLinesFile {

inline constexpr size_t kMaxBytes = size_t{64} << 20;
inline constexpr size_t kMaxLineBytes = size_t{64} << 10;

/// The whole text of `file`; an error naming it when it is not a regular file (a folder, a
/// device, a pipe), is longer than kMaxBytes, or cannot be read.
[[nodiscard]] eg::Result<std::string> Read(const std::filesystem::path& file);

/// Reads one line (without its newline) numbered from 1; gives the line's fault, if any.
using LineReader = std::function<std::optional<std::string>(std::string_view line, int number)>;

/// Hands each line of `text` that is not blank to `read` in turn. The first fault, a line
/// over kMaxLineBytes, a NUL byte, or what `read` gave, comes back as "line N: ...".
[[nodiscard]] std::optional<std::string> ForEachLine(std::string_view text, const LineReader& read);

/// Thrown inside one line's reading only; the LineReader hands its message back as the fault.
struct LineError {
  std::string message;
};

/// A JSON number that is neither infinite nor NaN.
[[nodiscard]] bool IsFiniteNumber(const nlohmann::json& j);

/// A finite JSON number that stays finite as a float.
[[nodiscard]] bool FitsFloat(const nlohmann::json& j);

}  // namespace JsonLinesFile
