#pragma once
// SIGINT and SIGTERM for headless runs: the first asks the run to stop at the next frame
// boundary, as the end of --seconds would, so every output asked for is still written; a
// second ends the process at once.

namespace StopSignals {

/// Takes over SIGINT and SIGTERM.
void Install();
/// Gives SIGINT and SIGTERM back to their default, for a window (SDL turns them into a quit).
void Release();

/// The signal that asked the run to stop; 0 while none has.
[[nodiscard]] int Received();

}  // namespace StopSignals
