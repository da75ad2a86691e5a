#pragma once
// Answers of the local service backends, held back to a later frame as a remote service's
// would be: a callback posted in frame N runs at the end of frame N + 1, on the main thread,
// so no caller is re-entered from inside its own request.

#include <functional>
#include <vector>

namespace eg {
struct Time;
}

class DeferredCallbacks {
 public:
  /// Reads the frame count of `time`, which must outlive this object (the scene's clock).
  explicit DeferredCallbacks(const eg::Time& time) : time_(time) {}

  /// Keeps `callback` until it runs; callbacks still waiting when this object goes are
  /// dropped unrun, so anything they capture must be guarded by the poster.
  void Post(std::function<void()> callback);
  /// Runs what was posted in earlier frames, in order; what they post waits for the next frame.
  /// The owner calls it once per frame, from its scene system's FrameEnd.
  void RunDue();
  [[nodiscard]] bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    int frame;
    std::function<void()> callback;
  };
  const eg::Time& time_;
  std::vector<Pending> pending_;
};
