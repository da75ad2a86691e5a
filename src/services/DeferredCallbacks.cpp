/*
 * Queues callbacks stamped with the current frame number and runs those whose stamp is older than
 * the present frame.
 */
#include "services/DeferredCallbacks.h"

#include <algorithm>

#include "engine/Time.h"

void DeferredCallbacks::Post(std::function<void()> callback) {
  pending_.push_back({time_.frameCount, std::move(callback)});
}

void DeferredCallbacks::RunDue() {
  const auto due =
      std::stable_partition(pending_.begin(), pending_.end(),
                            [this](const Pending& p) { return p.frame < time_.frameCount; });
  // Due callbacks leave the queue before any runs, because a callback may Post and reallocate
  // pending_.
  std::vector<Pending> running(std::make_move_iterator(pending_.begin()),
                               std::make_move_iterator(due));
  pending_.erase(pending_.begin(), due);
  for (auto& p : running) p.callback();
}
