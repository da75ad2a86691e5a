#pragma once
// The game's sounds as clips made on demand: a sound is synthesised the first time its samples
// are read, or before that by a background thread. Either way each sound is made once. With a
// real device the background thread starts on the second frame, once the first is out, and
// makes first what a device waits for: the first frame makes only the short launch jingle it
// plays, and the menu tune it asks for starts a few frames later. The other short sounds
// follow, so no later first play waits for one. A tune is streamed, never held whole: once a
// device asks for it, the thread finds its level in one pass and the device mixes it as it
// plays, so neither tune takes the memory of its samples. Headless runs, which only record
// what would be heard, never make a sound they do not read.

#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"

namespace content {

class SoundBank : public eg::Behaviour {
 public:
  /// One clip per sound of the game, in the synthesiser's order, at `sampleRate` Hz; none is
  /// made yet.
  explicit SoundBank(int sampleRate);
  /// Stops the background thread, giving up the sound it is making. The clips live on with
  /// whoever holds them and are still made on demand.
  ~SoundBank() override;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  /// Makes the sounds on a background thread: wanted ones (AudioClip::Want; for a tune, its
  /// streams) first as they are asked for, the short ones not made yet meanwhile. A second
  /// call does nothing.
  void MakeInBackground();
  /// MakeInBackground from the second frame on, once the first is out.
  void MakeInBackgroundAfterLaunch() { afterLaunch_ = true; }
  /// Counts the frames for MakeInBackgroundAfterLaunch.
  void Update() override;

  struct Sound {
    std::string_view name;
    bool loop = false;
    std::shared_ptr<eg::AudioClip> clip;
  };
  [[nodiscard]] const std::vector<Sound>& sounds() const { return sounds_; }

 private:
  struct Wake;
  struct Streams;
  std::shared_ptr<Wake> wake_;
  std::vector<Sound> sounds_;
  std::vector<std::shared_ptr<Streams>> streams_;  // by sound; null for the short ones
  bool afterLaunch_ = false;
  int frames_ = 0;
  std::jthread worker_;
};

}  // namespace content
