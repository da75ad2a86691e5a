#pragma once
// `eagleguard --analytics`: what the local event store holds, counted per event name and by
// day, for a player who wants to see what the game kept.

#include <filesystem>
#include <iosfwd>

/// Prints the summary of `folder`/analytics.db to `out`; errors go to `err`. Reads a copy:
/// no file is created, locked or changed. Returns the exit code: 0 when printed (an absent
/// store prints that there is none), 1 when the store cannot be read (damaged, foreign).
int PrintAnalyticsSummary(const std::filesystem::path& folder, std::ostream& out,
                          std::ostream& err);
