#pragma once
// The rumble asked for before the gamepads are opened, for the pad that opens later.

#include <cstdint>
#include <optional>

namespace eg::sdl {

/// Only the last request counts, as on a pad: a pulse replaces one still running, a cancel
/// ends it, and a pulse of no length is ignored. A pad opened later gets what is left.
class PendingRumble {
 public:
  /// A pulse of `milliseconds` asked for at `nowMs`.
  void Pulse(uint64_t nowMs, long milliseconds);
  void Cancel();
  /// The milliseconds a pad opened at `nowMs` still has to rumble (0 when the pulse is over or
  /// there is none); the pulse is handed over, so a second call gets 0.
  [[nodiscard]] long Take(uint64_t nowMs);

 private:
  std::optional<uint64_t> endMs_;
};

}  // namespace eg::sdl
