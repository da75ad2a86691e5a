/*
 * Keeps a pulse as its end time on the caller's millisecond clock, so the time left is a
 * subtraction when a pad opens.
 */
#include "platform/sdl/PendingRumble.h"

#include <algorithm>
#include <utility>

namespace eg::sdl {

namespace {
// The longest rumble SDL takes.
constexpr long kMaxMilliseconds = 0xFFFFFFFFL;
}  // namespace

void PendingRumble::Pulse(uint64_t nowMs, long milliseconds) {
  if (milliseconds <= 0) return;
  endMs_ = nowMs + static_cast<uint64_t>(std::min(milliseconds, kMaxMilliseconds));
}

void PendingRumble::Cancel() {
  endMs_.reset();
}

long PendingRumble::Take(uint64_t nowMs) {
  const std::optional<uint64_t> end = std::exchange(endMs_, std::nullopt);
  if (!end || *end <= nowMs) return 0;
  // A 500 ms pulse asked for at 1000 ends at 1500; a pad opened at 1200 gets 300.
  return static_cast<long>(*end - nowMs);
}

}  // namespace eg::sdl
