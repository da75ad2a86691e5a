/*
 * Turns lists of (time, value) pairs into the tracks of a clip and reads a track at a given time.
 * The Add methods share MakeTrack, append to `tracks` and return the clip so that calls can be
 * chained. Nothing here sorts the keys, yet Sample searches them by halves, so they must come in
 * time order.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace eg {
namespace {

// T decides which alternative of Value each key holds. Sample goes by that alternative, not by the
// property, when it chooses whether to interpolate.
template <class T>
AnimationClip::Track MakeTrack(AnimationClip::Property property, std::string path,
                               const std::vector<std::pair<float, T>>& keys) {
  AnimationClip::Track track{std::move(path), property, {}};
  track.keys.reserve(keys.size());
  for (const auto& [time, value] : keys) track.keys.push_back({time, value});
  return track;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

AnimationClip& AnimationClip::AddPosition(const std::vector<std::pair<float, Vector3>>& keys,
                                          std::string path) {
  tracks.push_back(MakeTrack(Property::LocalPosition, std::move(path), keys));
  return *this;
}

AnimationClip& AnimationClip::AddScale(const std::vector<std::pair<float, Vector3>>& keys,
                                       std::string path) {
  tracks.push_back(MakeTrack(Property::LocalScale, std::move(path), keys));
  return *this;
}

AnimationClip& AnimationClip::AddAlpha(const std::vector<std::pair<float, float>>& keys,
                                       std::string path) {
  tracks.push_back(MakeTrack(Property::Alpha, std::move(path), keys));
  return *this;
}

AnimationClip& AnimationClip::AddSprite(const std::vector<std::pair<float, std::string>>& keys,
                                        std::string path) {
  tracks.push_back(MakeTrack(Property::Sprite, std::move(path), keys));
  return *this;
}

AnimationClip& AnimationClip::AddActive(const std::vector<std::pair<float, bool>>& keys,
                                        std::string path) {
  tracks.push_back(MakeTrack(Property::Active, std::move(path), keys));
  return *this;
}

const AnimationClip::Value* AnimationClip::Sample(const Track& track, float time, Value& between) {
  const auto& keys = track.keys;
  if (keys.empty()) return nullptr;
  // The first key later than `time`; the one before it holds or starts the segment.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // Besides holding the first key, this return keeps `next - 1` below inside the vector.
  if (next == keys.begin()) return &keys.front().value;
  if (next == keys.end()) return &keys.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  // Keys at 0.1 and 0.3 sampled at 0.15 give t = 0.05 / 0.2 = 0.25. Of two keys at the same time,
  // the search passes both and the later one starts the segment.
  const float t = span > 0 ? (time - a.time) / span : 1.0f;
  // The result points into the caller's `between`, so it holds only until that is written again; a
  // held key points into the track instead.
  if (auto* va = std::get_if<Vector3>(&a.value))
    if (auto* vb = std::get_if<Vector3>(&b.value)) return &(between = Lerp(*va, *vb, t));
  if (auto* fa = std::get_if<float>(&a.value))
    if (auto* fb = std::get_if<float>(&b.value)) return &(between = *fa + (*fb - *fa) * t);
  return &a.value;
}

}  // namespace eg
