#pragma once
// Short-lived effects: explosions, craters, spawn and appearance flashes, point popups,
// damage numbers, fireworks and the tally's celebration.

namespace eg {
class Scene;
}

namespace content {

/// Registers every effect template; each removes itself when it has played.
void RegisterEffectTemplates(eg::Scene& scene);

}  // namespace content
