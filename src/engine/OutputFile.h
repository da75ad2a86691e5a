#pragma once
// Opening a file the game writes an output to (a trace, a picture, a replay).

#include <cstdio>
#include <filesystem>

namespace eg {

/// Opens `file` for writing, made or emptied, without following a link at its last name: the
/// name is one whose links were followed and checked, and a link put there since is not
/// followed. The kernel's own links under /proc (/dev/stdout's) are followed. Null, with errno
/// set, when it cannot be opened.
[[nodiscard]] std::FILE* OpenOutputFile(const std::filesystem::path& file);

}  // namespace eg
