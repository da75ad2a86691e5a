/*
 * Fills the scene's template registry with recipes for short-lived effects. Nothing is drawn at
 * registration: each recipe is a lambda that runs later on the root of a copy. Most recipes go
 * through one helper that plays a list of sprite frames and removes the object at the end, while
 * the others show a still picture for a fixed time or rise and fade.
 */
#include "content/EffectTemplates.h"

#include <string>

#include "combat/RiseAndFade.h"
#include "content/ContentKit.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

namespace content {

namespace {

// An animated effect of `frames` drawn over the battle. It goes by itself and carries no
// clean-up tag: the explosion of a fatal hit must play out over the game-over sweep.
void Effect(eg::Scene& scene, const std::string& name, const std::vector<std::string>& frames,
            float frameSeconds, float scale = 1) {
  // The captures are copies because the recipe runs long after this call has returned and its
  // reference parameters are gone.
  scene.templates.Register(name, [frames, frameSeconds, scale](eg::GameObject& root) {
    root.transform().SetLocalScale({scale, scale, 1});
    // The renderer has to exist before PlayOnceAndGo, which animates it. `frames` must hold at
    // least one name, since front() is read here.
    Sprite(root, frames.front(), SortOrder::Effect);
    PlayOnceAndGo(root, frames, frameSeconds);
  });
}

}  // namespace

void RegisterEffectTemplates(eg::Scene& scene) {
  Effect(scene, "Explosion_Small", Frames("explosion_small_", 3), 0.08f);
  Effect(scene, "Explosion_Big", Frames("explosion_big_", 5), 0.09f, 1.2f);
  // Uses the same five pictures as "Explosion_Big" but slower and larger: 5 x 0.12 = 0.6 s against
  // 5 x 0.09 = 0.45 s.
  Effect(scene, "BaseExplode", Frames("explosion_big_", 5), 0.12f, 1.6f);
  Effect(scene, "SpawnEffect", Frames("spawn_", 4), 0.1f);
  Effect(scene, "AppearEffect", Frames("appear_", 3), 0.12f);
  Effect(scene, "ItemAppear", Frames("appear_", 3), 0.1f);
  Effect(scene, "MuzzleFlash", {"muzzle_flash"}, 0.06f);
  Effect(scene, "BrickDebris", {"debris_brick", "explosion_small_2"}, 0.08f);
  Effect(scene, "SteelDebris", {"debris_steel", "explosion_small_2"}, 0.08f);
  scene.templates.Register("Airplane", [](eg::GameObject& root) {
    Sprite(root, "airplane", SortOrder::Popup);
    root.scene().Destroy(&root, 5.2f);
  });
  for (int i = 0; i < 2; ++i)
    Effect(scene, "FireWork_" + std::to_string(i), Frames("firework_", 5), i == 0 ? 0.12f : 0.1f,
           i == 0 ? 1.5f : 1.2f);
  Effect(scene, "TotalEffect", Frames("firework_", 5), 0.15f);

  scene.templates.Register("Crater", [](eg::GameObject& root) {
    Sprite(root, "crater", SortOrder::Crater);
    root.tag = "GameplayEffect";
    root.scene().Destroy(&root, 6.0f);
  });
  // The list has no 300, so no "Points_300" exists to be copied.
  for (int points : {100, 200, 400, 500})
    scene.templates.Register("Points_" + std::to_string(points), [points](eg::GameObject& root) {
      Sprite(root, "points_" + std::to_string(points), SortOrder::Popup);
      root.AddComponent<RiseAndFade>();
    });
  scene.templates.Register("Damage", [](eg::GameObject& root) {
    auto& text = root.AddComponent<eg::TextMesh>();
    text.fontSize = 0.3f;
    text.color = {1, 0.85f, 0.3f, 1};
    text.sortingOrder = SortOrder::Popup;
    root.AddComponent<RiseAndFade>().seconds = 0.6f;
  });
}

}  // namespace content
