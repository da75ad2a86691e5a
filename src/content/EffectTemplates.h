#pragma once
// Short-lived effects: explosions, craters, spawn and appearance flashes, point popups,
// damage numbers, fireworks and the tally's celebration.

namespace eg {
class Scene;
}

namespace content {

/// Registers every effect template; each removes itself when it has played (scaled time, so
/// a paused game holds them): the explosions ("Explosion_Small", "Explosion_Big",
/// "BaseExplode"), "SpawnEffect", "AppearEffect", "ItemAppear", "MuzzleFlash", "BrickDebris",
/// "SteelDebris", "Airplane" (5.2 s), "FireWork_0", "FireWork_1", "TotalEffect", "Crater"
/// (6 s, tagged "GameplayEffect" so the field's clean-up takes it), "Points_100" … "Points_500"
/// and "Damage" (its text is the caller's to set).
void RegisterEffectTemplates(eg::Scene& scene);

}  // namespace content
