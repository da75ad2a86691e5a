#include "content/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/SoundRecipes.h"
#include "engine/Log.h"

namespace eg {

namespace {

// -3 dBFS: headroom for the mixer and for resampling.
constexpr double kPeakLevel = 0.70794578 * 32767.0;

// Cutoff of the high-pass that keeps the mix centred on zero. Below hearing; it only takes out
// the drift that noise clocked low and short bursts leave behind.
constexpr double kDcBlockHz = 10.0;

// Mixes the score's voices, centres the mix on zero and hands each block of samples to `sink`.
// Run twice (measure, then write) so no mix buffer beyond one block on the stack is needed.
template <class Sink>
void MixScore(const Score& score, int sampleRate, size_t frames, Sink&& sink) {
  std::array<Voice, Score::kMaxParts> voices;
  const auto parts = score.Parts();
  for (size_t i = 0; i < parts.size(); ++i) {
    voices[i] = Voice(parts[i].instrument, parts[i].Notes(), sampleRate);
  }
  const float pole = static_cast<float>(1.0 - 2.0 * std::numbers::pi * kDcBlockHz / sampleRate);
  float lastIn = 0.0f;
  float lastOut = 0.0f;
  std::array<float, 1024> block;
  for (size_t done = 0; done < frames;) {
    const std::span<float> out(block.data(), std::min(block.size(), frames - done));
    std::fill(out.begin(), out.end(), 0.0f);
    for (size_t i = 0; i < parts.size(); ++i) voices[i].Mix(out);
    for (float& v : out) {
      lastOut = v - lastIn + pole * lastOut;
      lastIn = v;
      v = lastOut;
    }
    sink(out, done);
    done += out.size();
  }
}

}  // namespace

SoundClip SynthesizeSound(std::string_view name, int sampleRate) {
  SoundClip clip;
  clip.name = std::string(name);
  clip.sampleRate = sampleRate;
  if (sampleRate < kMinSynthRate || sampleRate > kMaxSynthRate) {
    Log("SoundSynth: sample rate " + std::to_string(sampleRate) + " Hz is outside " +
        std::to_string(kMinSynthRate) + ".." + std::to_string(kMaxSynthRate));
    return clip;
  }
  const auto recipes = SoundRecipes();
  const auto recipe = std::find_if(recipes.begin(), recipes.end(),
                                   [&](const SoundRecipe& r) { return r.name == name; });
  if (recipe == recipes.end()) {
    Log("SoundSynth: no sound named \"" + std::string(name) + "\"");
    return clip;
  }
  clip.loop = recipe->loop;

  const Score score = recipe->build();
  const size_t frames = static_cast<size_t>(std::llround(score.Length() * sampleRate));

  float peak = 0.0f;
  MixScore(score, sampleRate, frames, [&](std::span<const float> block, size_t) {
    for (const float v : block) peak = std::max(peak, std::fabs(v));
  });
  if (peak <= 0.0f) {
    Log("SoundSynth: \"" + clip.name + "\" is silent");
    return clip;
  }

  const float gain = static_cast<float>(kPeakLevel) / peak;
  clip.samples.resize(frames);
  MixScore(score, sampleRate, frames, [&](std::span<const float> block, size_t offset) {
    for (size_t i = 0; i < block.size(); ++i) {
      const float v = block[i] * gain;
      clip.samples[offset + i] = static_cast<int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
    }
  });
  return clip;
}

std::vector<std::string_view> SoundNames() {
  std::vector<std::string_view> names;
  for (const SoundRecipe& recipe : SoundRecipes()) names.push_back(recipe.name);
  return names;
}

}  // namespace eg
