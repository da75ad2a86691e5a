#pragma once
// The samples of one synthesised sound, mixed a block at a time as they are read, so a long tune
// plays without being held whole. SynthesizeSound reads one to the end: a stream gives exactly
// its samples.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>

#include "assets/SoundRecipes.h"
#include "assets/Tune.h"
#include "assets/Voice.h"
#include "engine/AudioStream.h"

namespace content {

class TuneStream final : public eg::AudioStream {
 public:
  /// The sound of `recipe` at `sampleRate` (within kMinSynthRate..kMaxSynthRate), after one
  /// pass over the whole of it for the level its peak sets. nullptr when it is silent (with a
  /// log line) or `stop` was asked for part way.
  [[nodiscard]] static std::unique_ptr<TuneStream> Open(const SoundRecipe& recipe, int sampleRate,
                                                        const std::stop_token& stop = {});
  TuneStream(const TuneStream&) = delete;
  TuneStream& operator=(const TuneStream&) = delete;

  /// Another stream of the same sound from its first sample, at the level found already.
  [[nodiscard]] std::unique_ptr<TuneStream> Copy() const;
  /// Length in samples.
  [[nodiscard]] size_t frames() const { return frames_; }

  size_t Read(std::span<int16_t> out) override;
  void Rewind() override;

 private:
  static constexpr size_t kBlock = 1024;  // voices mix in blocks that stay in the cache

  TuneStream(const Tune& tune, int sampleRate, size_t frames);
  /// Mixes the next block of the tune into block_ and centres it on zero; false at the end.
  bool MixBlock();

  Tune tune_;  // the voices play its notes
  int sampleRate_;
  size_t frames_;
  float pole_;  // of the high-pass that keeps the mix centred
  float gain_ = 1.0f;
  std::array<Voice, Tune::kMaxParts> voices_;
  float lastIn_ = 0.0f;
  float lastOut_ = 0.0f;
  size_t mixed_ = 0;  // frames mixed into blocks so far
  std::array<float, kBlock> block_;
  size_t blockSize_ = 0;
  size_t blockRead_ = 0;
};

}  // namespace content
