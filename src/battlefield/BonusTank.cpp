/*
 * Marks an enemy tank as a bonus carrier and keeps it flashing. MakeBonusTank() finds the body,
 * sets the flag, fades in the glow and starts a repeating call to Blink(), which flips the colour.
 */
#include "battlefield/BonusTank.h"

#include "combat/TankLayout.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace {

// White blended 30 percent toward blue.
constexpr eg::Color kPaleBlue{0.7f, 0.7f, 1.0f, 1.0f};

}  // namespace

BonusTank::BonusTank() {
  // InvokeRepeating() finds the method by this string, so both spellings must match.
  RegisterMethod("Blink", [this] { Blink(); });
}

void BonusTank::MakeBonusTank() {
  if (eg::Transform* tank = transform().Find("Tank"))
    body = tank->gameObject().GetComponent<eg::SpriteRenderer>();
  bonusTank = true;
  InitBonusEffect();
  InvokeRepeating("Blink", 0.0f, 0.3f);
}

void BonusTank::InitBonusEffect() {
  eg::Transform* glow = transform().GetChild(EnemyTankLayout::kGlow);
  if (!glow) return;
  glow->gameObject().SetActive(true);
  if (auto* sprite = glow->gameObject().GetComponent<eg::SpriteRenderer>())
    eg::Tween::Fade(*sprite, 1.0f, 0.3f);
}

void BonusTank::Blink() {
  eg::SpriteRenderer* sprite = body.Get();
  if (!sprite) return;
  // Any colour other than exact white turns white first, then the two alternate.
  sprite->color = sprite->color == eg::Color::white() ? kPaleBlue : eg::Color::white();
}
