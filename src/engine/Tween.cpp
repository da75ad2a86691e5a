/*
 * Turns each move, scale, fade or tint call into a plan for the tween system of the target's
 * scene, and returns a light handle to the record made from it. Small helpers pick the scene, the
 * object whose life bounds the tween, and the raw target pointer. The handle keeps only a weak
 * link and an id, so each later call looks the record up again and does nothing once the system or
 * the record is gone.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/TweenSystem.h"

namespace eg {
namespace {

using Kind = TweenSystem::Kind;
constexpr uint8_t kX = 1, kY = 2, kXYZ = 7, kRGBA = 15;

Tween Start(Scene& scene, Kind kind, uint8_t channels, Ref<Object> life, void* target,
            std::array<float, 4> to, float duration) {
  return TweenSystem::Of(scene).Start({kind, channels, std::move(life), target, to, duration});
}

// A Transform is no Object itself, so its game object serves as the life. The target must go in as
// a Transform*, because the system casts the void pointer back to that type for these kinds.
Tween OnTransform(Transform& t, Kind kind, uint8_t channels, Vector3 to, float duration) {
  GameObject& go = t.gameObject();
  return Start(go.scene(), kind, channels, Ref<Object>(&go), &t, {to.x, to.y, to.z, 0}, duration);
}

Tween OnAnchored(RectTransform& r, uint8_t channels, Vector2 to, float duration) {
  return Start(r.scene(), Kind::AnchoredPosition, channels, Ref<Object>(&r), &r, {to.x, to.y, 0, 0},
               duration);
}

// alpha must be a field inside owner: the system writes through its bare address and checks only
// that owner still lives.
Tween OnAlpha(Component& owner, float& alpha, float to, float duration) {
  return Start(owner.scene(), Kind::Alpha, 1, Ref<Object>(&owner), &alpha, {to, 0, 0, 0}, duration);
}

Tween OnColor(Component& owner, Color& color, Color to, float duration) {
  return Start(owner.scene(), Kind::Color, kRGBA, Ref<Object>(&owner), &color,
               {to.r, to.g, to.b, to.a}, duration);
}

}  // namespace

Tween Tween::Move(Transform& t, Vector3 to, float duration) {
  return OnTransform(t, Kind::WorldPosition, kXYZ, to, duration);
}
Tween Tween::MoveLocal(Transform& t, Vector3 to, float duration) {
  return OnTransform(t, Kind::LocalPosition, kXYZ, to, duration);
}
// The zeros for y and z are not written, since only bit 0 is driven: from (5, -3, 0) with to = 20
// it ends at (20, -3, 0).
Tween Tween::MoveLocalX(Transform& t, float to, float duration) {
  return OnTransform(t, Kind::LocalPosition, kX, {to, 0, 0}, duration);
}
Tween Tween::MoveLocalY(Transform& t, float to, float duration) {
  return OnTransform(t, Kind::LocalPosition, kY, {0, to, 0}, duration);
}
Tween Tween::MoveAnchored(RectTransform& r, Vector2 to, float duration) {
  return OnAnchored(r, kX | kY, to, duration);
}
Tween Tween::MoveAnchoredX(RectTransform& r, float to, float duration) {
  return OnAnchored(r, kX, {to, 0}, duration);
}
Tween Tween::MoveAnchoredY(RectTransform& r, float to, float duration) {
  return OnAnchored(r, kY, {0, to}, duration);
}
Tween Tween::Scale(Transform& t, Vector3 to, float duration) {
  return OnTransform(t, Kind::LocalScale, kXYZ, to, duration);
}
Tween Tween::Scale(Transform& t, float to, float duration) {
  return OnTransform(t, Kind::LocalScale, kXYZ, {to, to, to}, duration);
}
Tween Tween::ScaleX(Transform& t, float to, float duration) {
  return OnTransform(t, Kind::LocalScale, kX, {to, 0, 0}, duration);
}
Tween Tween::ScaleY(Transform& t, float to, float duration) {
  return OnTransform(t, Kind::LocalScale, kY, {0, to, 0}, duration);
}
Tween Tween::Fade(SpriteRenderer& s, float alpha, float duration) {
  return OnAlpha(s, s.color.a, alpha, duration);
}
Tween Tween::Fade(Graphic& g, float alpha, float duration) {
  return OnAlpha(g, g.color.a, alpha, duration);
}
Tween Tween::Fade(TextMesh& t, float alpha, float duration) {
  return OnAlpha(t, t.color.a, alpha, duration);
}
Tween Tween::Fade(CanvasGroup& g, float alpha, float duration) {
  return OnAlpha(g, g.alpha, alpha, duration);
}
Tween Tween::Tint(SpriteRenderer& s, Color to, float duration) {
  return OnColor(s, s.color, to, duration);
}
Tween Tween::Tint(Graphic& g, Color to, float duration) {
  return OnColor(g, g.color, to, duration);
}
Tween Tween::Tint(TextMesh& t, Color to, float duration) {
  return OnColor(t, t.color, to, duration);
}

// The lock fails for an empty handle or a freed cell; a cell that is still held contains null once
// the system has been destroyed.
TweenSystem* Tween::system() const {
  auto s = system_.lock();
  return s ? *s : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSystem* s = system())
    if (auto* r = s->Find(id_); r && !r->started) r->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  if (TweenSystem* s = system())
    if (auto* r = s->Find(id_)) r->ease = std::move(ease);
  return *this;
}

// Replaces any earlier callback. If the tween has already ended, Find gives null and the callback
// is dropped without running.
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSystem* s = system())
    if (auto* r = s->Find(id_)) r->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenSystem* s = system();
  TweenSystem::Record* r = s ? s->Find(id_) : nullptr;
  if (!r) return;
  if (!complete || !r->plan.life) {
    // The flag alone stops the tween. The record is erased after a frame pass, so a kill from
    // inside a callback does not shift the list being walked.
    r->done = true;
    return;
  }
  // A tween still in its delay has no start value yet, and a curve whose f(1) is not exactly 1
  // blends from it.
  if (!r->started) {
    r->started = true;
    TweenSystem::Capture(*r);
  }
  // The callback was moved out of the record, so it may start tweens that make the vector
  // relocate; r must not be used after this call.
  if (auto done = s->Finish(*r)) done();
}

bool Tween::IsActive() const {
  TweenSystem* s = system();
  return s && s->Find(id_) != nullptr;
}

}  // namespace eg
