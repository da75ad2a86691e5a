#pragma once
// Plays a replay into a scene: each frame's input as the recorded run saw it, the frame's
// recorded seconds, and a check of the state hash wherever the recording kept one.

#include <optional>
#include <string>

#include "app/ReplayReader.h"
#include "app/ScriptPlayer.h"

namespace eg {
class Scene;
}

class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay);

  [[nodiscard]] const ReplayHeader& header() const { return replay_.header; }
  /// Frames the recorded run stepped.
  [[nodiscard]] long frames() const { return replay_.frames; }
  /// The next frame to play, counted from 0.
  [[nodiscard]] long frame() const { return frame_; }
  /// Every frame played, or stopped at a difference.
  [[nodiscard]] bool finished() const { return frame_ >= replay_.frames || mismatch_; }

  /// The seconds the next frame will step.
  [[nodiscard]] double NextSeconds() const;
  /// Starts the next frame: the input's edges of the last frame end, then its recorded input
  /// (and the script lines due) go into scene.input and its screen into scene.screen. Returns
  /// the seconds the frame steps.
  double BeforeFrame(eg::Scene& scene);
  /// After Scene::Frame: compares the state with the hash recorded for the frame. False, with
  /// the difference in mismatch(), when they differ.
  bool AfterFrame(const eg::Scene& scene);
  /// "the game's state differs from the recording at frame F ..."; empty while none did.
  [[nodiscard]] const std::string& mismatch() const { return mismatchText_; }
  [[nodiscard]] const ScriptPlayer& script() const { return script_; }

  /// The seconds of a frame before the replay names any: a headless frame.
  static constexpr double kDefaultSeconds = 1.0 / 60;

 private:
  void Apply(const ReplayLine& line, eg::Scene& scene);

  Replay replay_;
  ScriptPlayer script_;
  size_t next_ = 0;
  long frame_ = 0;
  double seconds_ = kDefaultSeconds;
  bool mismatch_ = false;
  std::string mismatchText_;
};
