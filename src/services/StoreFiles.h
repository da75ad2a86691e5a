#pragma once
// The files the game's stores keep in a data folder: the three SQLite files and what goes with
// each (SQLite's journal, WAL and shared memory, the single-copy lock, damaged copies moved
// aside). Nothing else may ever write them.

#include <array>
#include <string_view>

namespace StoreFiles {

/// The stores' own file names.
[[nodiscard]] const std::array<std::string_view, 3>& Names();

/// Whether a file named `name` (no folder) in a data folder belongs to one of the stores.
[[nodiscard]] bool BelongsToStore(std::string_view name);

}  // namespace StoreFiles
