#include "content/CrateTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentKit.h"
#include "content/PhysicsSetup.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "items/BombItem.h"
#include "items/FreezeItem.h"
#include "items/LifeItem.h"
#include "items/ShieldItem.h"
#include "items/ShovelItem.h"
#include "items/UpgradeItem.h"

namespace content {

namespace {

// The crate's trigger: a little under its 0.8 sprite, so the tank has to drive onto it.
constexpr float kCrateTrigger = 0.7f;
// Seconds of the freeze, which the frost overlay lasts.
constexpr float kFreezeSeconds = 8;
constexpr float kFlashSeconds = 0.4f;

std::string FlashName(const char* crate) {
  return std::string(crate) + "Flash";
}

// Blinking of the last seconds: the crate switches between full and faint, faster in the
// second half so the end is felt coming.
std::shared_ptr<const eg::AnimationClip> EndClip() {
  static const std::shared_ptr<const eg::AnimationClip> clip = [] {
    const float length = PowerUpItem::kWarningSeconds;
    auto c = std::make_shared<eg::AnimationClip>("End", length);
    std::vector<std::pair<float, float>> keys;
    bool lit = true;
    for (float t = 0; t < length;) {
      const float half = t < length / 2 ? 0.25f : 0.125f;
      const float alpha = lit ? 1.0f : 0.15f;
      keys.emplace_back(t, alpha);
      keys.emplace_back(std::min(t + half - 0.01f, length), alpha);
      t += half;
      lit = !lit;
    }
    c->AddAlpha(keys);
    return c;
  }();
  return clip;
}

// The crate every power-up sits in: tag "Item", its sprite, a trigger that only the player's
// tank meets, and the "End" blinking. Returns the animator that plays it.
eg::Animator& Crate(eg::GameObject& root, const std::string& sprite) {
  root.tag = "Item";
  Sprite(root, sprite, SortOrder::Item);
  Box(root, {kCrateTrigger, kCrateTrigger}, GameLayers::Item, true);
  auto& end = root.AddComponent<eg::Animator>();
  end.AddClip(EndClip());
  return end;
}

// A flash of the crate's own picture that swells and fades where it was taken.
void Flash(eg::GameObject& root, const std::string& sprite) {
  root.tag = "GameplayEffect";
  auto& image = Sprite(root, sprite, SortOrder::Effect);
  eg::Tween::Scale(root.transform(), 2.0f, kFlashSeconds);
  eg::Tween::Fade(image, 0, kFlashSeconds);
  root.scene().Destroy(&root, kFlashSeconds);
}

// An animated burst that plays once, tinted and scaled.
void Burst(eg::GameObject& root, const std::vector<std::string>& frames, float frameSeconds,
           float scale, eg::Color tint) {
  root.transform().SetLocalScale({scale, scale, 1});
  Sprite(root, frames.front(), SortOrder::Effect).color = tint;
  PlayOnceAndGo(root, frames, frameSeconds);
}

// Frost over the whole field for the length of the freeze: staggered flakes that fade in,
// drift down a little and fade out as the tanks thaw.
void BuildFrost(eg::GameObject& root) {
  constexpr int kRows = 8;
  constexpr float kSpacing = 1.2f;
  constexpr float kFadeIn = 0.4f;
  constexpr float kFadeOut = 0.8f;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kRows; ++col) {
      const float x = -4.2f + col * kSpacing + (row % 2 ? kSpacing / 2 : 0);
      const float y = -4.2f + row * kSpacing;
      eg::GameObject& flake = Child(root, "Flake", {x, y, 0});
      const float size = 1.0f + 0.25f * static_cast<float>((row * 3 + col) % 3);
      flake.transform().SetLocalScale({size, size, 1});
      auto& sprite = Sprite(flake, "freeze_flake", SortOrder::Effect, 0);
      sprite.color = {0.85f, 0.95f, 1.0f, 0};
      eg::Tween::Fade(sprite, 0.55f, kFadeIn);
      eg::Tween::Fade(sprite, 0, kFadeOut).SetDelay(kFreezeSeconds - kFadeOut);
      eg::Tween::MoveLocalY(flake.transform(), y - 0.3f, kFreezeSeconds);
    }
  }
  root.scene().Destroy(&root, kFreezeSeconds);
}

// The shovel on its way to the base: it shrinks into the distance and fades once landed.
void BuildFlyShovel(eg::GameObject& root) {
  root.tag = "GameplayEffect";
  root.transform().SetLocalScale({1.4f, 1.4f, 1});
  auto& sprite = Sprite(root, "crate_shovel", SortOrder::Popup - 1);
  eg::Tween::Scale(root.transform(), 0.9f, ShovelItem::kFlightSeconds);
  eg::Tween::Fade(sprite, 0, 0.15f).SetDelay(ShovelItem::kFlightSeconds);
  root.scene().Destroy(&root, ShovelItem::kFlightSeconds + 0.15f);
}

constexpr eg::Color kGold{1, 0.85f, 0.35f, 1};

}  // namespace

std::array<eg::Template, 6> CrateTemplateList() {
  return {eg::Template{"BombItem"},   eg::Template{"FreezeItem"}, eg::Template{"LifeItem"},
          eg::Template{"ShieldItem"}, eg::Template{"ShovelItem"}, eg::Template{"UpgradeItem"}};
}

void RegisterCrateTemplates(eg::Scene& scene) {
  eg::TemplateRegistry& t = scene.templates;
  const std::pair<const char*, const char*> crates[] = {
      {"BombItem", "crate_bomb"},     {"FreezeItem", "crate_freeze"},
      {"LifeItem", "crate_life"},     {"ShieldItem", "crate_shield"},
      {"ShovelItem", "crate_shovel"}, {"UpgradeItem", "crate_upgrade"}};
  for (auto [crate, sprite] : crates)
    t.Register(FlashName(crate),
               [sprite = std::string(sprite)](eg::GameObject& root) { Flash(root, sprite); });

  t.Register("BombItem", [](eg::GameObject& root) {
    eg::Animator& end = Crate(root, "crate_bomb");
    auto& item = root.AddComponent<BombItem>();
    item.bombEndTime = end;
    item.bombEffect = {FlashName("BombItem")};
    item.bombEffect2 = {"BombBlast"};
  });
  t.Register("FreezeItem", [](eg::GameObject& root) {
    eg::Animator& end = Crate(root, "crate_freeze");
    auto& item = root.AddComponent<FreezeItem>();
    item.freezeEndTime = end;
    item.freezeEffect = {FlashName("FreezeItem")};
    item.freezeEffect2 = {"Freeze_Effect"};
  });
  t.Register("LifeItem", [](eg::GameObject& root) {
    eg::Animator& end = Crate(root, "crate_life");
    auto& item = root.AddComponent<LifeItem>();
    item.lifeTime = end;
    item.lifeEffect = {FlashName("LifeItem")};
    item.lifeEffect2 = {"LifeBurst"};
  });
  t.Register("ShieldItem", [](eg::GameObject& root) {
    eg::Animator& end = Crate(root, "crate_shield");
    auto& item = root.AddComponent<ShieldItem>();
    item.shieldEndTime = end;
    item.shieldEffect = {FlashName("ShieldItem")};
  });
  t.Register("ShovelItem", [](eg::GameObject& root) {
    eg::Animator& end = Crate(root, "crate_shovel");
    auto& item = root.AddComponent<ShovelItem>();
    item.shovelEndTime = end;
    item.ShovelEffect = {FlashName("ShovelItem")};
    item.flyShovelEffect = {"FlyShovel"};
  });
  t.Register("UpgradeItem", [](eg::GameObject& root) {
    eg::Animator& end = Crate(root, "crate_upgrade");
    auto& item = root.AddComponent<UpgradeItem>();
    item.upgradeEndTime = end;
    item.upgradeEffect = {FlashName("UpgradeItem")};
    item.upgradeEffect2 = {"UpgradeAura"};
    item.upgradeEffect3 = {"UpgradeBurst"};
  });

  t.Register("BombBlast", [](eg::GameObject& root) {
    Burst(root, Frames("explosion_big_", 5), 0.1f, 2.4f, eg::Color::white());
  });
  t.Register("Freeze_Effect", BuildFrost);
  t.Register("FlyShovel", BuildFlyShovel);
  t.Register("UpgradeAura", [](eg::GameObject& root) {
    Burst(root, {"shield_0", "shield_1", "shield_0", "shield_1", "shield_0", "shield_1"}, 0.1f,
          1.2f, kGold);
  });
  t.Register("UpgradeBurst",
             [](eg::GameObject& root) { Burst(root, Frames("firework_", 5), 0.07f, 1.0f, kGold); });
  t.Register("LifeBurst", [](eg::GameObject& root) {
    Burst(root, Frames("firework_", 5), 0.08f, 1.2f, {1, 0.6f, 0.6f, 1});
  });
}

}  // namespace content
