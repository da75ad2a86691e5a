// Start-up cost of the synthesised sounds: all of them at 44.1 kHz, and each one alone.

#include <benchmark/benchmark.h>

#include <string>

#include "assets/SoundSynth.h"

namespace {

// Times sound synthesis in two ways: the whole list in each iteration, and a single sound chosen
// by the benchmark's argument.
void BM_SynthesizeAll(benchmark::State& state) {
  const auto names = content::SoundNames();
  for (auto _ : state) {
    for (const std::string_view name : names) {
      benchmark::DoNotOptimize(content::SynthesizeSound(name, 44100));
    }
  }
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond);

void BM_SynthesizeOne(benchmark::State& state) {
  const std::string_view name = content::SoundNames()[static_cast<size_t>(state.range(0))];
  state.SetLabel(std::string(name));
  size_t samples = 0;
  for (auto _ : state) {
    const content::SoundClip clip = content::SynthesizeSound(name, 44100);
    samples += clip.samples.size();
    benchmark::DoNotOptimize(clip);
  }
  // Summed over all iterations, so the reported item rate is samples per second.
  state.SetItemsProcessed(static_cast<int64_t>(samples));
}
// Both ends are included: 21 runs, indexing names 0 to 20 unchecked.
BENCHMARK(BM_SynthesizeOne)->DenseRange(0, 20)->Unit(benchmark::kMicrosecond);

}  // namespace
