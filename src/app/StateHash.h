#pragma once
// A short fingerprint of the game's state, for checking that a replay stays on the recorded
// run: what --state prints and the place of every active object.

#include <string>

namespace eg {
class Scene;
}

/// 16 hexadecimal digits; equal states give equal hashes on every machine.
[[nodiscard]] std::string StateHash(const eg::Scene& scene);
