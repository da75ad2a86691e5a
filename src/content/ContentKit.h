#pragma once
// Small builders the templates share: children, sprites, colliders, frame animations and
// objects that go by themselves.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eg {
struct AnimationClip;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace eg

namespace content {

/// Draw order of the world, back to front.
struct SortOrder {
  static constexpr int Background = -10;
  static constexpr int Tiles = 0;
  static constexpr int Crater = 2;
  static constexpr int Base = 3;
  static constexpr int Item = 6;
  static constexpr int Tank = 10;
  static constexpr int TankTop = 11;
  static constexpr int Bullet = 12;
  static constexpr int Effect = 14;
  static constexpr int Forest = 20;
  static constexpr int Popup = 25;
};

/// A child object of `parent` at a local position, made in `parent`'s scene, which owns it.
eg::GameObject& Child(eg::GameObject& parent, std::string name, eg::Vector3 local = {});
/// A sprite renderer on `go` with an atlas sprite name, a draw order (SortOrder) and the
/// alpha of its white colour.
eg::SpriteRenderer& Sprite(eg::GameObject& go, std::string sprite, int order, float alpha = 1);
/// A box collider of `size` (world units) on `go`, and `go` moved to physics layer `layer`
/// (a GameLayers value).
eg::BoxCollider2D& Box(eg::GameObject& go, eg::Vector2 size, int layer, bool trigger = false);
/// A clip that shows the sprites `frames` one after another, each for `frameSeconds` (scaled);
/// it lasts frames × frameSeconds. The clip is shared by whoever adds it.
std::shared_ptr<eg::AnimationClip> FrameClip(std::string name,
                                             const std::vector<std::string>& frames,
                                             float frameSeconds, bool loop);
/// Plays `frames` on `go`'s sprite once and removes `go` at the end, counted from its first
/// frame on the field. `go` needs a SpriteRenderer (the animation has nothing to show
/// otherwise).
void PlayOnceAndGo(eg::GameObject& go, const std::vector<std::string>& frames, float frameSeconds);
/// The names "<prefix>0" … "<prefix><count-1>".
std::vector<std::string> Frames(const std::string& prefix, int count);

}  // namespace content
