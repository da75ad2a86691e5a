#pragma once
// A small keyframe animation the content defines ("Shake", "End", "life", "Scale"): tracks of
// (time, value) for the local position, local scale, colour alpha, sprite or active flag of the
// animated object or of one of its descendants. Played by an Animator.
//
//   auto shake = std::make_shared<eg::AnimationClip>("Shake", 0.3f);
//   shake->AddPosition({{0, {0, 0, -10}}, {0.1f, {0.1f, 0, -10}}, {0.3f, {0, 0, -10}}});

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace eg {

struct AnimationClip {
  /// What a track drives. Position and scale take Vector3 keys and alpha float keys, all
  /// interpolated linearly; sprite (std::string) and active (bool) keys hold until the next key.
  enum class Property : uint8_t { LocalPosition, LocalScale, Alpha, Sprite, Active };
  using Value = std::variant<Vector3, float, bool, std::string>;

  struct Keyframe {
    /// Seconds from the start of the clip.
    float time = 0;
    Value value;
  };

  struct Track {
    /// The object driven: "" is the animator's own object, "a/b" a descendant path.
    std::string path;
    Property property = Property::LocalPosition;
    /// In time order.
    std::vector<Keyframe> keys;
  };

  AnimationClip() = default;
  AnimationClip(std::string name_, float duration_, bool loop_ = false)
      : name(std::move(name_)), duration(duration_), loop(loop_) {}

  std::string name;
  /// Seconds; a non-looping clip ends here, a looping one starts over.
  float duration = 0;
  bool loop = false;
  std::vector<Track> tracks;

  // Track builders; keys are (time, value) pairs in time order.
  AnimationClip& AddPosition(const std::vector<std::pair<float, Vector3>>& keys,
                             std::string path = {});
  AnimationClip& AddScale(const std::vector<std::pair<float, Vector3>>& keys,
                          std::string path = {});
  AnimationClip& AddAlpha(const std::vector<std::pair<float, float>>& keys, std::string path = {});
  AnimationClip& AddSprite(const std::vector<std::pair<float, std::string>>& keys,
                           std::string path = {});
  AnimationClip& AddActive(const std::vector<std::pair<float, bool>>& keys, std::string path = {});

  /// The track's value at `time`, held at the first and last keys outside them; nullptr for a
  /// track without keys. Keys of a mismatched kind between two others are not interpolated:
  /// the earlier key holds. A key that holds is given as it stands (animators sample every
  /// frame; sprite names are not copied); an interpolated value is put in `between`.
  [[nodiscard]] static const Value* Sample(const Track& track, float time, Value& between);
};

}  // namespace eg
