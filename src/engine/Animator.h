#pragma once
// Plays the content's keyframe clips on its object: a trigger name maps to a clip, and the clip
// runs against the scaled clock (a pause freezes it). Evaluated in the behaviour's frame step.
//
//   auto& anim = camera.AddComponent<eg::Animator>();
//   anim.AddClip(shakeClip);          // std::shared_ptr<const AnimationClip>, shared by copies
//   anim.SetTrigger("Shake");         // plays "Shake" from its start
//
// A track's value is written to: local position / scale of the Transform; alpha of the
// SpriteRenderer, UI Graphic, TextMesh or CanvasGroup on the object (the first found in that
// order); the sprite of its SpriteRenderer or Image; the active flag of the object.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Behaviour.h"

namespace eg {

class Animator : public Behaviour {
 public:
  /// The clips this animator can play; several copies of a template may share one clip.
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  /// Trigger name -> clip name. A trigger without an entry plays the clip of the same name.
  std::map<std::string, std::string, std::less<>> triggers;
  /// Played whenever the animator is enabled and after any other non-looping clip ends;
  /// empty: an ended clip leaves its last values in place.
  std::string defaultClip;

  void AddClip(std::shared_ptr<const AnimationClip> clip) { clips.push_back(std::move(clip)); }
  /// Plays the clip the trigger maps to, from its start (also when it is already playing).
  /// An unknown trigger is logged and ignored.
  void SetTrigger(std::string_view trigger);
  /// Plays the named clip from its start and writes its first values at once. An unknown
  /// clip is logged and ignored.
  void Play(std::string_view clip);
  /// Stops where it is; the values written so far stay.
  void Stop();

  /// The clip playing, or nullptr.
  [[nodiscard]] const AnimationClip* currentClip() const { return current_.get(); }
  [[nodiscard]] bool isPlaying() const { return current_ != nullptr; }
  /// Seconds into the current clip (wrapped for a looping one); 0 when stopped.
  [[nodiscard]] float time() const;

  void OnEnable() override;
  void Update() override;

 private:
  [[nodiscard]] std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
  void Evaluate(float t);

  std::shared_ptr<const AnimationClip> current_;
  double startClock_ = 0;
  std::vector<Ref<GameObject>> targets_;  // per track of current_
};

}  // namespace eg
