#pragma once
// The game's state as one JSON object, for --state and for tests that read a whole run.

#include <nlohmann/json.hpp>

namespace eg {
class Scene;
}

/// {"settings": {key: value, ...}} and, once there is a battle, its counters.
nlohmann::ordered_json DumpGameState(const eg::Scene& scene);
