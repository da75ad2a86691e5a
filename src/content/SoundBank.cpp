/*
 * Turns the table of sound recipes into mono clips that start without samples and carry a maker
 * that synthesises them on demand. A once flag per clip lets the game thread and the bank's worker
 * ask for the same clip while its samples are made just once. Update starts that worker after
 * launch, and the destructor stops and joins it.
 */
#include "content/SoundBank.h"

#include <mutex>
#include <string>
#include <utility>

#include "content/SoundRecipes.h"
#include "content/SoundSynth.h"

namespace {

// Made at most once; shared by the clip's maker, so it lives as long as the clip.
struct Making {
  std::once_flag once;
  eg::AudioClip* clip = nullptr;  // the owner of the maker, hence alive whenever it runs
  std::string_view name;
};

}  // namespace

SoundBank::SoundBank(int sampleRate) {
  for (const eg::SoundRecipe& recipe : eg::SoundRecipes()) {
    auto clip = std::make_shared<eg::AudioClip>();
    clip->name = std::string(recipe.name);
    clip->sampleRate = sampleRate;
    clip->channels = 1;
    auto making = std::make_shared<Making>();
    // Raw, because the clip owns its maker and the maker owns this record; a shared pointer back
    // would close a cycle that never frees.
    making->clip = clip.get();
    making->name = recipe.name;
    clip->make = [making] {
      std::call_once(making->once, [&] {
        making->clip->samples = eg::SynthesizeSound(making->name, making->clip->sampleRate).samples;
      });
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
  // The worker keeps its own shared pointers and so never touches sounds_.
  for (const Sound& s : sounds_) clips.push_back(s.clip);
  worker_ = std::jthread([clips = std::move(clips)](std::stop_token stop) {
    for (const auto& clip : clips) {
      if (stop.stop_requested()) return;
      (void)clip->Samples();
    }
  });
}

void SoundBank::Update() {
  if (!afterLaunch_) return;
  if (++frames_ < 2) return;
  MakeInBackground();
  SetEnabled(false);
}
