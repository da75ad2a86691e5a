#include "assets/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "assets/SoundRecipes.h"
#include "engine/Log.h"

namespace content {

namespace {

// -3 dBFS: headroom for the mixer and for resampling.
constexpr double kPeakLevel = 0.70794578 * 32767.0;

// Cutoff of the high-pass that keeps the mix centred on zero. Below hearing; it only takes out
// the drift that noise clocked low and short bursts leave behind.
constexpr double kDcBlockHz = 10.0;

// Mixes the tune's voices, centres the mix on zero and hands it to `use` a block at a time;
// false when `stop` was asked for. The same tune gives the same blocks on every run.
template <typename Use>
bool MixTune(const Tune& tune, int sampleRate, size_t frames, const std::stop_token& stop,
             Use&& use) {
  std::array<Voice, Tune::kMaxParts> voices;
  const auto parts = tune.Parts();
  for (size_t i = 0; i < parts.size(); ++i) {
    voices[i] = Voice(parts[i].instrument, parts[i].Notes(), sampleRate);
  }
  const float pole = static_cast<float>(1.0 - 2.0 * std::numbers::pi * kDcBlockHz / sampleRate);
  float lastIn = 0.0f;
  float lastOut = 0.0f;
  constexpr size_t kBlock = 1024;  // voices mix in blocks that stay in the cache
  std::array<float, kBlock> block;
  for (size_t done = 0; done < frames; done += kBlock) {
    if (stop.stop_requested()) return false;
    const std::span<float> out(block.data(), std::min(kBlock, frames - done));
    std::fill(out.begin(), out.end(), 0.0f);
    for (size_t i = 0; i < parts.size(); ++i) voices[i].Mix(out);
    for (float& v : out) {
      lastOut = v - lastIn + pole * lastOut;
      lastIn = v;
      v = lastOut;
    }
    use(std::span<const float>(out));
  }
  return true;
}

}  // namespace

SoundClip SynthesizeSound(std::string_view name, int sampleRate, std::stop_token stop) {
  SoundClip clip;
  clip.name = std::string(name);
  clip.sampleRate = sampleRate;
  if (sampleRate < kMinSynthRate || sampleRate > kMaxSynthRate) {
    eg::Log("SoundSynth: sample rate " + std::to_string(sampleRate) + " Hz is outside " +
            std::to_string(kMinSynthRate) + ".." + std::to_string(kMaxSynthRate));
    return clip;
  }
  const auto recipes = SoundRecipes();
  const auto recipe = std::find_if(recipes.begin(), recipes.end(),
                                   [&](const SoundRecipe& r) { return r.name == name; });
  if (recipe == recipes.end()) {
    eg::Log("SoundSynth: no sound named \"" + std::string(name) + "\"");
    return clip;
  }
  clip.loop = recipe->loop;

  const Tune tune = recipe->build();
  const size_t frames = static_cast<size_t>(std::llround(tune.Length() * sampleRate));

  // Mixed twice: once for the peak that sets the level, once to round the samples at it. A
  // tune held whole in floats would take twice the memory of its samples.
  float peak = 0.0f;
  const bool heard = MixTune(tune, sampleRate, frames, stop, [&](std::span<const float> block) {
    for (const float v : block) peak = std::max(peak, std::fabs(v));
  });
  if (!heard || stop.stop_requested()) return clip;
  if (peak <= 0.0f) {
    eg::Log("SoundSynth: \"" + clip.name + "\" is silent");
    return clip;
  }

  const float gain = static_cast<float>(kPeakLevel) / peak;
  clip.samples.resize(frames);
  size_t next = 0;
  const bool made = MixTune(tune, sampleRate, frames, stop, [&](std::span<const float> block) {
    for (const float mixed : block) {
      const float v = mixed * gain;
      clip.samples[next++] = static_cast<int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
    }
  });
  if (!made) clip.samples.clear();
  return clip;
}

std::vector<std::string_view> SoundNames() {
  std::vector<std::string_view> names;
  for (const SoundRecipe& recipe : SoundRecipes()) names.push_back(recipe.name);
  return names;
}

}  // namespace content
