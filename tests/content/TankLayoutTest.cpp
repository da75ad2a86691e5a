#include "combat/TankLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameRig.h"

namespace {

// The name of the child at `path` of `root`, one index per level down; "" where there is none.
std::string NameAt(const eg::GameObject& root, const std::vector<int>& path) {
  const eg::Transform* at = &root.transform();
  for (int index : path) {
    at = at->GetChild(index);
    if (!at) return "";
  }
  return at->gameObject().name;
}

}  // namespace

// The templates build each tank's children at the indices the game reads them by.
TEST(TankLayout, TemplatesPutEachChildWhereTheGameLooks) {
  using P = PlayerTankLayout;
  using E = EnemyTankLayout;
  struct Case {
    std::vector<int> path;
    const char* name;
  };
  GameRig rig;
  const eg::GameObject& player = *rig.scene.Instantiate("Player");
  const Case playerCases[] = {
      {{P::BodyChild(1)}, "Body1"}, {{P::BodyChild(2)}, "Body2"}, {{P::BodyChild(3)}, "Body3"},
      {{P::kShield}, "Shield"},     {{P::kPlacement}, "Appear"},
  };
  for (const Case& c : playerCases) EXPECT_EQ(NameAt(player, c.path), c.name);
  EXPECT_EQ(player.transform().childCount(), P::kChildCount);
  EXPECT_EQ(P::BodyChild(0), -1);
  EXPECT_EQ(P::BodyChild(4), -1);

  const Case enemyCases[] = {
      {{E::kBody}, "Tank"},
      {{E::kHealthBar}, "HealthBar"},
      {{E::kHealthBar, E::kHealthBarFrame}, "Frame"},
      {{E::kHealthBar, E::kHealthBarFrame, E::kHealthBarFill}, "Fill"},
      {{E::kGlow}, "Glow"},
      {{E::kGun}, "Gun"},
  };
  for (int kind = 1; kind <= 4; ++kind) {
    const eg::GameObject& enemy = *rig.scene.Instantiate("Enemy_" + std::to_string(kind));
    for (const Case& c : enemyCases) EXPECT_EQ(NameAt(enemy, c.path), c.name) << "kind " << kind;
  }
}
