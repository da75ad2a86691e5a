#pragma once
// Tweens: move, scale, fade and tint of an object over a duration of scaled time (a pause
// freezes them), with the out-quadratic curve unless another is set. The value starts from
// wherever the property is when the tween starts (after its delay) and ends exactly at the
// target. A tween whose target is destroyed ends silently, without its completion callback.
//
//   eg::Tween::MoveLocalY(btn.transform(), -74, 0.5f).SetDelay(0.2f).OnComplete([] { ... });
//
// A tween's clock starts when it is created: one made during a frame first moves at the end
// of the next frame, one made between frames at the end of the coming one. Tweens run in the
// TweenSystem of the target's scene (added on first use). Several tweens may drive the same
// property; the one updated last in a frame wins.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Math.h"

namespace eg {

class CanvasGroup;
class Graphic;
class RectTransform;
class SpriteRenderer;
class TextMesh;
class Transform;
class TweenSystem;

class Tween {
 public:
  /// Maps the elapsed fraction p in [0, 1] to the eased fraction; f(0) = 0 and f(1) = 1.
  using EaseFunction = std::function<float(float)>;

  /// An empty handle; every call on it does nothing.
  Tween() = default;

  // Moves, in world units (world position) or the parent's units (local and anchored).
  static Tween Move(Transform& t, Vector3 to, float duration);
  static Tween MoveLocal(Transform& t, Vector3 to, float duration);
  static Tween MoveLocalX(Transform& t, float to, float duration);
  static Tween MoveLocalY(Transform& t, float to, float duration);
  static Tween MoveAnchored(RectTransform& r, Vector2 to, float duration);
  static Tween MoveAnchoredX(RectTransform& r, float to, float duration);
  static Tween MoveAnchoredY(RectTransform& r, float to, float duration);
  // Local scale.
  static Tween Scale(Transform& t, Vector3 to, float duration);
  /// The same scale on all three axes.
  static Tween Scale(Transform& t, float to, float duration);
  static Tween ScaleX(Transform& t, float to, float duration);
  static Tween ScaleY(Transform& t, float to, float duration);
  // The alpha of the colour (or of the group), 0 to 1.
  static Tween Fade(SpriteRenderer& s, float alpha, float duration);
  static Tween Fade(Graphic& g, float alpha, float duration);
  static Tween Fade(TextMesh& t, float alpha, float duration);
  static Tween Fade(CanvasGroup& g, float alpha, float duration);
  // All four channels of the colour.
  static Tween Tint(SpriteRenderer& s, Color to, float duration);
  static Tween Tint(Graphic& g, Color to, float duration);
  static Tween Tint(TextMesh& t, Color to, float duration);

  /// The engine's default curve: out-quadratic, 1 − (1 − p)², the same curve as the toolkit's
  /// Easing::EaseOut(p, Quadratic_3).
  [[nodiscard]] static float OutQuad(float p) { return 1 - (1 - p) * (1 - p); }

  /// Waits this many seconds of scaled time before starting; only before it has started.
  Tween& SetDelay(float seconds);
  /// Another curve (an empty function restores the default).
  Tween& SetEase(EaseFunction ease);
  /// Runs once when the tween reaches its target (not when killed or when its target dies).
  Tween& OnComplete(std::function<void()> callback);
  /// Stops it where it is; with `complete` it first jumps to the target and runs the
  /// completion callback.
  void Kill(bool complete = false);
  /// Still waiting or running.
  [[nodiscard]] bool IsActive() const;

 private:
  friend class TweenSystem;
  Tween(std::weak_ptr<TweenSystem*> system, uint64_t id) : system_(std::move(system)), id_(id) {}
  [[nodiscard]] TweenSystem* system() const;

  std::weak_ptr<TweenSystem*> system_;
  uint64_t id_ = 0;
};

}  // namespace eg
