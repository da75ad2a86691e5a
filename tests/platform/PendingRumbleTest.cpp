/*
 * Replays timed rumble requests into a fresh PendingRumble and checks what is left of the last one
 * when a pad opens later. Each Case is taken twice at the same moment: the first Take must give
 * the rest, the second 0.
 */
#include "platform/sdl/PendingRumble.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A request at a time: a pulse of `ms`, or a cancel when `ms` is empty.
struct Request {
  uint64_t at;
  std::optional<long> ms;
};

struct Case {
  std::string name;
  std::vector<Request> requests;
  uint64_t openedAt;
  // A pulse of 40 asked at 100 ends at 140, so 15 is left at 125 and 0 at 140.
  long left;
};

}  // namespace

TEST(PendingRumble, ALateOpenedPadGetsWhatIsLeftOfTheLastRequest) {
  const std::vector<Case> cases = {
      {"nothing asked", {}, 10, 0},
      {"opened while the pulse runs", {{100, 40}}, 125, 15},
      {"opened as it ends", {{100, 40}}, 140, 0},
      {"opened long after", {{100, 40}}, 5000, 0},
      {"a shorter pulse replaces a longer one", {{0, 200}, {10, 30}}, 20, 20},
      {"a longer pulse replaces a shorter one", {{0, 30}, {10, 200}}, 20, 190},
      {"cancelled", {{0, 200}, {10, std::nullopt}}, 20, 0},
      {"a pulse after a cancel", {{0, std::nullopt}, {10, 50}}, 20, 40},
      {"a pulse of no length leaves the running one", {{0, 40}, {5, 0}, {6, -3}}, 10, 30},
  };
  for (const Case& c : cases) {
    eg::sdl::PendingRumble pending;
    for (const Request& r : c.requests) {
      // Tests whether a length is present, not its value, so 0 and -3 reach Pulse rather than
      // Cancel.
      if (r.ms)
        pending.Pulse(r.at, *r.ms);
      else
        pending.Cancel();
    }
    EXPECT_EQ(pending.Take(c.openedAt), c.left) << c.name;
    EXPECT_EQ(pending.Take(c.openedAt), 0) << c.name << ": handed over twice";
  }
}
