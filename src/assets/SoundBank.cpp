#include "assets/SoundBank.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>

#include "assets/SoundRecipes.h"
#include "assets/SoundSynth.h"

namespace content {

// Wakes the background thread when a clip is wanted.
struct SoundBank::Wake {
  std::mutex mutex;
  std::condition_variable_any asked;
  bool pending = false;
};

SoundBank::SoundBank(int sampleRate) : wake_(std::make_shared<Wake>()) {
  for (const SoundRecipe& recipe : SoundRecipes()) {
    auto clip = std::make_shared<eg::AudioClip>();
    clip->name = std::string(recipe.name);
    clip->sampleRate = sampleRate;
    clip->channels = 1;
    // The tunes take a frame's time or more to make; the one-shots a fraction of one.
    clip->madeInBackground = recipe.loop;
    clip->make = [name = recipe.name,
                  sampleRate](std::stop_token stop) -> std::optional<std::vector<int16_t>> {
      SoundClip made = SynthesizeSound(name, sampleRate, stop);
      if (stop.stop_requested()) return std::nullopt;
      return std::move(made.samples);
    };
    clip->onWanted = [wake = wake_] {
      {
        std::lock_guard lock(wake->mutex);
        wake->pending = true;
      }
      wake->asked.notify_one();
    };
    sounds_.push_back({recipe.name, recipe.loop, std::move(clip)});
  }
}

SoundBank::~SoundBank() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

void SoundBank::MakeInBackground() {
  if (worker_.joinable()) return;
  std::vector<std::shared_ptr<eg::AudioClip>> clips;
  for (const Sound& s : sounds_) clips.push_back(s.clip);
  worker_ = std::jthread([clips = std::move(clips), wake = wake_](std::stop_token stop) {
    for (;;) {
      // Wanted ones first (a device waits to start them), then the short ones in order; a
      // long one nobody asked for waits until it is, so it takes no memory before.
      const eg::AudioClip* next = nullptr;
      for (const auto& clip : clips) {
        if (clip->Made() || (clip->madeInBackground && !clip->wanted())) continue;
        if (!next) next = clip.get();
        if (clip->wanted()) {
          next = clip.get();
          break;
        }
      }
      if (next) {
        if (!next->Make(stop)) return;
        continue;
      }
      std::unique_lock lock(wake->mutex);
      if (!wake->asked.wait(lock, stop, [&] { return wake->pending; })) return;
      wake->pending = false;
    }
  });
}

void SoundBank::Update() {
  if (!afterLaunch_) return;
  if (++frames_ < 2) return;
  MakeInBackground();
  SetEnabled(false);
}

}  // namespace content
