/*
 * Small builders for assembling game objects in code: children, sprites, box colliders and frame
 * animations. PlayOnceAndGo ties the animation part together, turning a frame list into a clip
 * through FrameClip and removing the object by that clip's length. Frames supplies such lists from
 * a name prefix.
 */
#include "content/ContentKit.h"

#include "combat/DestroyExplodeEffect.h"

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace content {

eg::GameObject& Child(eg::GameObject& parent, std::string name, eg::Vector3 local) {
  eg::GameObject& child = parent.scene().CreateObject(std::move(name), &parent.transform());
  child.transform().SetLocalPosition(local);
  return child;
}

eg::SpriteRenderer& Sprite(eg::GameObject& go, std::string sprite, int order, float alpha) {
  auto& renderer = go.AddComponent<eg::SpriteRenderer>(std::move(sprite), order);
  renderer.color.a = alpha;
  return renderer;
}

// Also puts the whole object on `layer`, not just the collider.
eg::BoxCollider2D& Box(eg::GameObject& go, eg::Vector2 size, int layer, bool trigger) {
  go.layer = layer;
  auto& box = go.AddComponent<eg::BoxCollider2D>();
  box.SetSize(size);
  box.SetTrigger(trigger);
  return box;
}

std::shared_ptr<eg::AnimationClip> FrameClip(std::string name,
                                             const std::vector<std::string>& frames,
                                             float frameSeconds, bool loop) {
  auto clip = std::make_shared<eg::AnimationClip>(
      std::move(name), frameSeconds * static_cast<float>(frames.size()), loop);
  std::vector<std::pair<float, std::string>> keys;
  // Frame i starts at i × frameSeconds: three frames of 0.1 s get keys at 0, 0.1 and 0.2 in a clip
  // of 0.3 s, so the last one is held for its full time too.
  for (size_t i = 0; i < frames.size(); ++i)
    keys.emplace_back(frameSeconds * static_cast<float>(i), frames[i]);
  clip->AddSprite(keys);
  return clip;
}

void PlayOnceAndGo(eg::GameObject& go, const std::vector<std::string>& frames, float frameSeconds) {
  auto& animator = go.AddComponent<eg::Animator>();
  auto clip = FrameClip("Play", frames, frameSeconds, false);
  animator.AddClip(clip);
  // Must match the name given to the clip above.
  animator.defaultClip = "Play";
  go.AddComponent<DestroyExplodeEffect>().time = clip->duration;
}

std::vector<std::string> Frames(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

}  // namespace content
