/*
 * Keeps one record per tween and, at each frame's end, turns the scaled clock into an eased
 * fraction and writes the blended value to the target. A record waits out its delay, captures its
 * start value once, is applied frame by frame and is then marked done. Records are erased only
 * after the pass, and tweens started during it wait in a second list, so references into the main
 * list hold while callbacks run. Handles reach the system through a shared cell that its
 * destructor clears.
 */
#include "engine/TweenSystem.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace eg {
namespace {

// The scaled clock sums 1/60 s frames in double precision; a 0.5 s tween must end on the 30th
// frame, not the 31st (the scheduler's waits use the same slack).
constexpr double kEndSlack = 1e-6;

void SetChannel(Vector3& v, int i, float value) {
  (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

}  // namespace

TweenSystem::TweenSystem(Scene& scene)
    : scene_(scene), self_(std::make_shared<TweenSystem*>(this)) {}

TweenSystem::~TweenSystem() {
  *self_ = nullptr;
}

TweenSystem& TweenSystem::Of(Scene& scene) {
  if (TweenSystem* s = scene.GetSystem<TweenSystem>()) return *s;
  return scene.AddSystem<TweenSystem>(scene);
}

// The clock is stamped here, but the start value is read only when the tween first advances past
// its delay, so changes made in between are picked up.
Tween TweenSystem::Start(const Plan& plan) {
  Record r;
  r.id = nextId_++;
  r.plan = plan;
  r.plan.duration = std::max(plan.duration, 0.0f);
  r.startClock = scene_.time.time;
  (advancing_ ? added_ : records_).push_back(std::move(r));
  return Tween(self_, nextId_ - 1);
}

size_t TweenSystem::activeCount() const {
  auto live = [](const Record& r) { return !r.done; };
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), live) +
                             std::count_if(added_.begin(), added_.end(), live));
}

// A done record counts as absent even before it is erased. The pointer goes into a vector, so it
// holds only until the next Start or the end of the pass. Ids begin at 1, so an empty handle's 0
// matches nothing.
TweenSystem::Record* TweenSystem::Find(uint64_t id) {
  for (auto* list : {&records_, &added_})
    for (auto it = list->rbegin(); it != list->rend(); ++it)  // new tweens are looked up most
      if (it->id == id) return it->done ? nullptr : &*it;
  return nullptr;
}

void TweenSystem::Capture(Record& r) {
  const Plan& s = r.plan;
  switch (s.kind) {
    case Kind::WorldPosition:
    case Kind::LocalPosition:
    case Kind::LocalScale: {
      const auto* t = static_cast<const Transform*>(s.target);
      const Vector3 v =
          s.kind == Kind::WorldPosition
              ? t->position()
              : (s.kind == Kind::LocalPosition ? t->localPosition() : t->localScale());
      r.from = {v.x, v.y, v.z, 0};
      break;
    }
    case Kind::AnchoredPosition: {
      const Vector2 v = static_cast<const RectTransform*>(s.target)->anchoredPosition();
      r.from = {v.x, v.y, 0, 0};
      break;
    }
    case Kind::Alpha:
      r.from = {*static_cast<const float*>(s.target), 0, 0, 0};
      break;
    case Kind::Color: {
      const auto* c = static_cast<const eg::Color*>(s.target);
      r.from = {c->r, c->g, c->b, c->a};
      break;
    }
  }
}

void TweenSystem::Apply(const Record& r, float eased) {
  const Plan& s = r.plan;
  // At the end the target is written as given, not as from + (to − from) × 1.
  auto value = [&](int i) {
    // From 10 to 30 at p = 0.5, the default curve gives 0.75 and so 10 + 20 × 0.75 = 25.
    return eased == 1 ? s.to[i] : r.from[i] + (s.to[i] - r.from[i]) * eased;
  };
  auto driven = [&](int i) { return (s.channels >> i) & 1; };
  switch (s.kind) {
    case Kind::WorldPosition:
    case Kind::LocalPosition:
    case Kind::LocalScale: {
      auto* t = static_cast<Transform*>(s.target);
      // The present value is read again so that channels this tween does not drive keep what
      // others wrote, such as an x tween and a y tween on one object.
      Vector3 v = s.kind == Kind::WorldPosition
                      ? t->position()
                      : (s.kind == Kind::LocalPosition ? t->localPosition() : t->localScale());
      for (int i = 0; i < 3; ++i)
        if (driven(i)) SetChannel(v, i, value(i));
      if (s.kind == Kind::WorldPosition)
        t->SetPosition(v);
      else if (s.kind == Kind::LocalPosition)
        t->SetLocalPosition(v);
      else
        t->SetLocalScale(v);
      break;
    }
    case Kind::AnchoredPosition: {
      auto* rt = static_cast<RectTransform*>(s.target);
      Vector2 v = rt->anchoredPosition();
      if (driven(0)) v.x = value(0);
      if (driven(1)) v.y = value(1);
      rt->SetAnchoredPosition(v);
      break;
    }
    case Kind::Alpha:
      *static_cast<float*>(s.target) = value(0);
      break;
    case Kind::Color: {
      auto* c = static_cast<eg::Color*>(s.target);
      float* channels[4] = {&c->r, &c->g, &c->b, &c->a};
      for (int i = 0; i < 4; ++i)
        if (driven(i)) *channels[i] = value(i);
      break;
    }
  }
}

// Done is set before the callback is handed back, so inside the callback the tween's own handle is
// already inactive and killing it does nothing.
std::function<void()> TweenSystem::Finish(Record& r) {
  Apply(r, r.ease ? r.ease(1) : 1.0f);
  r.done = true;
  return std::move(r.onComplete);
}

std::function<void()> TweenSystem::Advance(Record& r, double now) {
  if (r.done) return nullptr;
  if (!r.plan.life) {  // the target is gone: end without a word
    r.done = true;
    return nullptr;
  }
  // Negative while the delay lasts: started at 2.0 with a delay of 0.2, at clock 2.1 this is -0.1
  // and nothing is written.
  const double elapsed = now - r.startClock - r.delay;
  if (elapsed + kEndSlack < 0) return nullptr;
  if (!r.started) {
    r.started = true;
    Capture(r);
  }
  // This test must precede the division below: a duration of 0 finishes here and does not divide
  // by zero.
  if (elapsed + kEndSlack >= r.plan.duration) return Finish(r);
  const float p = static_cast<float>(std::max(elapsed, 0.0) / r.plan.duration);
  Apply(r, r.ease ? r.ease(p) : Tween::OutQuad(p));
  return nullptr;
}

void TweenSystem::FrameEnd(float /*dt*/) {
  if (records_.empty()) return;
  const double now = scene_.time.time;
  // From here Start appends to added_, because growing records_ would invalidate the reference
  // Advance is working on. Those tweens are first advanced in the next pass.
  advancing_ = true;
  for (size_t i = 0; i < records_.size(); ++i)
    if (auto done = Advance(records_[i], now)) done();  // may start or kill tweens
  advancing_ = false;
  std::erase_if(records_, [](const Record& r) { return r.done; });
  for (Record& r : added_) records_.push_back(std::move(r));
  added_.clear();
}

}  // namespace eg
