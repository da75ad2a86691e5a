#pragma once
// The six power-up crates, the flashes of their pick-ups, their effects and the frost overlay
// of the freeze.

#include <array>

#include "engine/TemplateRegistry.h"

namespace eg {
class Scene;
}

namespace content {

/// The crate templates in the bonus controller's order. Index 5 (six drops in ten) is the
/// upgrade: its effect tops out at bullet level 3 and is lost with every hit, so frequent
/// copies keep the player's firepower coming back without ending fights for them; the rarer
/// bomb, freeze, life, shield and shovel stay special.
[[nodiscard]] std::array<eg::Template, 6> CrateTemplateList();

/// Registers "BombItem", "FreezeItem", "LifeItem", "ShieldItem", "ShovelItem", "UpgradeItem"
/// (tag "Item", a 0.7 trigger on the item layer, so only the player's tank picks them up),
/// a pick-up flash "<crate>Flash" for each, "BombBlast", "Freeze_Effect", "FlyShovel",
/// "UpgradeAura", "UpgradeBurst" and "LifeBurst". The shovel's landing burst is the screen
/// controller's totalEffect.
void RegisterCrateTemplates(eg::Scene& scene);

}  // namespace content
