/*
 * Turns a recipe into a finished clip by looking it up by name, opening a stream on it and copying
 * the stream's output into one buffer. The names come from the same recipe table, so each listed
 * name can be found here.
 */
#include "assets/SoundSynth.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "assets/SoundRecipes.h"
#include "assets/TuneStream.h"
#include "engine/Log.h"

namespace content {

SoundClip SynthesizeSound(std::string_view name, int sampleRate, std::stop_token stop) {
  SoundClip clip;
  clip.name = std::string(name);
  clip.sampleRate = sampleRate;
  if (sampleRate < kMinSynthRate || sampleRate > kMaxSynthRate) {
    eg::Warn("SoundSynth: sample rate " + std::to_string(sampleRate) + " Hz is outside " +
             std::to_string(kMinSynthRate) + ".." + std::to_string(kMaxSynthRate));
    return clip;
  }
  const auto recipes = SoundRecipes();
  const auto recipe = std::find_if(recipes.begin(), recipes.end(),
                                   [&](const SoundRecipe& r) { return r.name == name; });
  if (recipe == recipes.end()) {
    eg::Warn("SoundSynth: no sound named \"" + std::string(name) + "\"");
    return clip;
  }
  clip.loop = recipe->loop;

  const std::unique_ptr<TuneStream> stream = TuneStream::Open(*recipe, sampleRate, stop);
  if (!stream) return clip;
  // The buffer gets its full size up front, so each read below fills its own slice in place.
  clip.samples.resize(stream->frames());
  const std::span<int16_t> all(clip.samples);
  constexpr size_t kChunk = 16384;  // how often a stop is looked for
  // With 40000 samples the reads take 16384, 16384 and 7232; the minimum keeps the last one inside
  // the buffer.
  for (size_t done = 0; done < all.size(); done += kChunk) {
    if (stop.stop_requested()) {
      // Without this the clip would keep its full length with a silent, unwritten tail.
      clip.samples.clear();
      break;
    }
    stream->Read(all.subspan(done, std::min(kChunk, all.size() - done)));
  }
  return clip;
}

std::vector<std::string_view> SoundNames() {
  std::vector<std::string_view> names;
  for (const SoundRecipe& recipe : SoundRecipes()) names.push_back(recipe.name);
  return names;
}

}  // namespace content
