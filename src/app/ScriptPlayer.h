#pragma once
// Plays a script's timed inputs into a scene as a player's hands would: keys into the scene's
// Input, clicks and the on-screen stick through the pointer, so the UI's gates apply to them
// as to a touch.

#include <optional>
#include <vector>

#include "app/InputScript.h"
#include "engine/Math.h"

namespace eg {
class Scene;
}

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptInput> inputs) : inputs_(std::move(inputs)) {}

  /// Applies the inputs due by the scene's unscaled clock. Call before each Scene::Frame,
  /// after the platform's own input. A click takes a frame of its own (press and release
  /// within it), and one while the pointer is held first lets go of it for a frame. A click
  /// on a widget whose centre is off the screen is traced as "input.missed" ("off screen").
  void BeforeFrame(eg::Scene& scene);

  [[nodiscard]] bool finished() const { return next_ == inputs_.size() && !stickTarget_; }
  /// The time of the last input; 0 for an empty script.
  [[nodiscard]] double lastTime() const { return inputs_.empty() ? 0 : inputs_.back().at; }
  /// Clicks on names that found no widget; each was logged.
  [[nodiscard]] int failures() const { return failures_; }

 private:
  /// What an input leaves for the rest of the frame.
  enum class Step {
    Next,   ///< applied; the next input may follow in this frame
    Stop,   ///< applied; the next one waits for the next frame
    Retry,  ///< the pointer was let go first; this input again next frame
  };
  Step Apply(const ScriptInput& in, eg::Scene& scene);
  void Click(const ScriptInput& in, eg::Scene& scene);
  Step Stick(const ScriptInput& in, eg::Scene& scene);
  /// The second gamepad's stick at `at`: the second player's direction keys.
  static void SecondStick(eg::Vector2 at, eg::Input& input);

  std::vector<ScriptInput> inputs_;
  size_t next_ = 0;
  int failures_ = 0;
  /// The stick is pressed at its centre first and pulled here the next frame.
  std::optional<eg::Vector2> stickTarget_;
  bool stickHeld_ = false;
};
