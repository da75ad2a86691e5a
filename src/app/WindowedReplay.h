#pragma once
// A replay in a window, at the recorded pace: Space pauses and goes on, Right steps one frame
// while paused, + and - double and halve the speed, Escape ends the replay.

#include <optional>

#include "app/ReplayPlayer.h"
#include "app/WindowedLoop.h"

class WindowedReplay : public FrameSource {
 public:
  explicit WindowedReplay(ReplayPlayer& player) : player_(player) {}

  void Event(const SDL_Event& event) override;
  std::optional<double> NextFrame(eg::Scene& scene, double realSeconds) override;
  [[nodiscard]] bool Done() const override { return ended_ || player_.finished(); }

  [[nodiscard]] bool paused() const { return paused_; }
  [[nodiscard]] double speed() const { return speed_; }

  static constexpr double kMinSpeed = 1.0 / 8, kMaxSpeed = 8;

 private:
  ReplayPlayer& player_;
  bool paused_ = false;
  bool stepOnce_ = false;
  bool ended_ = false;
  double speed_ = 1;
  /// Recorded seconds the real clock has run ahead of the replay.
  double owed_ = 0;
};
