#pragma once
// The game's state as one JSON object, for --state and for tests that read a whole run.

#include <nlohmann/json.hpp>

namespace eg {
class Scene;
}

namespace content {

/// {"settings": the stored values,
///  "game": {"level", "lives", "score", "highScore", "stateGame" (its name), the level counters},
///  "time": {"scale", "t", "rt"},
///  "ui": {"elements": the UI elements shown, "blocking": the blocking layer is up,
///         "controls": the battle control buttons take input, "multiTouch",
///         "page": [begin, end) of the level-button templates on the level select},
///  "objects": the names of the active top-level objects}.
/// A part the scene lacks (no controllers in a bare scene) reads as its start values: level 1,
/// 3 lives, score 0, "PLAY", page [0, 9). Times are seconds: "t" scaled, "rt" unscaled.
/// Reads only; the scene is not changed.
nlohmann::ordered_json DumpGameState(const eg::Scene& scene);

}  // namespace content
