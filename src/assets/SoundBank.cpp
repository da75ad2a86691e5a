#include "assets/SoundBank.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>

#include "assets/SoundRecipes.h"
#include "assets/SoundSynth.h"
#include "assets/TuneStream.h"

namespace content {

// Wakes the background thread when a clip is wanted.
struct SoundBank::Wake {
  std::mutex mutex;
  std::condition_variable_any asked;
  bool pending = false;
};

// The streams of one tune: its level found once on the bank's thread, then each stream a copy
// that starts at the first sample.
struct SoundBank::Streams final : eg::AudioStreamSource {
  Streams(const SoundRecipe& recipe, int sampleRate) : recipe(recipe), sampleRate(sampleRate) {}

  [[nodiscard]] bool Ready() const override { return ready.load(std::memory_order_acquire); }
  [[nodiscard]] std::unique_ptr<eg::AudioStream> Open() const override {
    return first ? first->Copy() : nullptr;
  }
  /// Finds the level; false when `stop` came first. A silent tune is ready without streams.
  bool Prepare(const std::stop_token& stop) {
    first = TuneStream::Open(recipe, sampleRate, stop);
    if (stop.stop_requested()) return false;
    ready.store(true, std::memory_order_release);
    return true;
  }

  const SoundRecipe recipe;
  const int sampleRate;
  std::unique_ptr<TuneStream> first;
  std::atomic<bool> ready{false};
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
    std::shared_ptr<Streams> streams;
    if (recipe.loop) clip->streams = streams = std::make_shared<Streams>(recipe, sampleRate);
    streams_.push_back(std::move(streams));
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
  struct Job {
    std::shared_ptr<eg::AudioClip> clip;
    std::shared_ptr<Streams> streams;
    [[nodiscard]] bool Done() const { return streams ? streams->Ready() : clip->Made(); }
    bool Do(const std::stop_token& stop) const {
      return streams ? streams->Prepare(stop) : clip->Make(stop);
    }
  };
  std::vector<Job> jobs;
  for (size_t i = 0; i < sounds_.size(); ++i) jobs.push_back({sounds_[i].clip, streams_[i]});
  worker_ = std::jthread([jobs = std::move(jobs), wake = wake_](std::stop_token stop) {
    for (;;) {
      // Wanted ones first (a device waits to start them), then the short ones in order; a
      // long one nobody asked for waits until it is, so it takes no time or memory before.
      const Job* next = nullptr;
      for (const Job& job : jobs) {
        if (job.Done() || (job.clip->madeInBackground && !job.clip->wanted())) continue;
        if (!next) next = &job;
        if (job.clip->wanted()) {
          next = &job;
          break;
        }
      }
      if (next) {
        if (!next->Do(stop)) return;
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
