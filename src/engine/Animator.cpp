/*
 * Plays one keyframe clip at a time by writing sampled values straight into the target objects.
 * Play picks the clip, notes the clock and resolves one target per track; Update then turns the
 * clock into clip time and hands it to Evaluate, which samples the tracks and writes the results.
 * No time is accumulated between frames: the position follows from the scene clock and startClock_
 * alone. Stop drops the clip and its targets together, since the two are matched by index.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

namespace eg {
namespace {

float* AlphaOf(GameObject& go) {
  if (auto* s = go.GetComponent<SpriteRenderer>()) return &s->color.a;
  if (auto* g = go.GetComponent<Graphic>()) return &g->color.a;
  if (auto* t = go.GetComponent<TextMesh>()) return &t->color.a;
  if (auto* c = go.GetComponent<CanvasGroup>()) return &c->alpha;
  return nullptr;
}

std::string* SpriteOf(GameObject& go) {
  if (auto* s = go.GetComponent<SpriteRenderer>()) return &s->sprite;
  if (auto* i = go.GetComponent<Image>()) return &i->sprite;
  return nullptr;
}

// std::get_if gives null for a type the value does not hold, so a track whose value does not fit
// its property, say a float for LocalScale, writes nothing.
void Write(GameObject& go, AnimationClip::Property property, const AnimationClip::Value& v) {
  using P = AnimationClip::Property;
  const auto* vec = std::get_if<Vector3>(&v);
  const auto* num = std::get_if<float>(&v);
  const auto* flag = std::get_if<bool>(&v);
  const auto* name = std::get_if<std::string>(&v);
  switch (property) {
    case P::LocalPosition:
      if (vec) go.transform().SetLocalPosition(*vec);
      break;
    case P::LocalScale:
      if (vec) go.transform().SetLocalScale(*vec);
      break;
    case P::Alpha:
      if (float* a = AlphaOf(go); a && num) *a = *num;
      break;
    case P::Sprite:
      if (std::string* s = SpriteOf(go); s && name && *s != *name) *s = *name;
      break;
    case P::Active:
      if (flag) go.SetActive(*flag);
      break;
  }
}

}  // namespace

std::shared_ptr<const AnimationClip> Animator::FindClip(std::string_view name) const {
  for (const auto& c : clips)
    if (c && c->name == name) return c;
  return nullptr;
}

void Animator::SetTrigger(std::string_view trigger) {
  auto it = triggers.find(trigger);
  const std::string_view clip = it != triggers.end() ? std::string_view(it->second) : trigger;
  if (!FindClip(clip)) {
    Warn("Animator on \"" + gameObject().name + "\": no trigger \"" + std::string(trigger) + "\"");
    return;
  }
  Play(clip);
}

void Animator::Play(std::string_view clip) {
  auto found = FindClip(clip);
  if (!found) {
    Warn("Animator on \"" + gameObject().name + "\": no clip \"" + std::string(clip) + "\"");
    return;
  }
  current_ = std::move(found);
  startClock_ = scene().time.time;
  targets_.clear();
  for (const auto& track : current_->tracks) {
    // An empty path means the animator's own object. A path that finds nothing still adds an empty
    // entry, which keeps targets_[i] in step with tracks[i]; Evaluate skips it.
    Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
    targets_.emplace_back(t ? &t->gameObject() : nullptr);
  }
  Evaluate(0);
}

void Animator::Stop() {
  current_.reset();
  targets_.clear();
}

float Animator::time() const {
  if (!current_) return 0;
  const float t = static_cast<float>(scene().time.time - startClock_);
  // With a duration of 2, 5 s after the start gives 1 when looping and 5 otherwise. The duration
  // test keeps a zero divisor from fmod, which would give NaN.
  return current_->loop && current_->duration > 0 ? std::fmod(t, current_->duration) : t;
}

void Animator::Evaluate(float t) {
  // An active track's write may run hooks that stop or switch this animator: hold the clip
  // and stop when it is no longer the one playing.
  const auto clip = current_;
  AnimationClip::Value between;
  for (size_t i = 0; i < clip->tracks.size() && current_ == clip && i < targets_.size(); ++i) {
    GameObject* go = targets_[i].Get();
    if (!go) continue;
    if (const auto* v = AnimationClip::Sample(clip->tracks[i], t, between))
      Write(*go, clip->tracks[i].property, *v);
  }
}

void Animator::OnEnable() {
  if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Update() {
  if (!current_) return;
  const float elapsed = static_cast<float>(scene().time.time - startClock_);
  // The same slack as the scheduler's waits: a 1 s clip ends on the 60th frame.
  if (!current_->loop && elapsed + 1e-6f >= current_->duration) {
    // A frame can land past the end, so the clip is sampled exactly at its duration to write its
    // final values.
    Evaluate(current_->duration);
    const bool wasDefault = current_->name == defaultClip;
    Stop();
    // A default clip that has just ended is not started again, so a non-looping default holds its
    // last values.
    if (!defaultClip.empty() && !wasDefault) Play(defaultClip);
    return;
  }
  Evaluate(time());
}

}  // namespace eg
