#include "assets/TuneStream.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"

namespace content {

namespace {

// -3 dBFS: headroom for the mixer and for resampling.
constexpr double kPeakLevel = 0.70794578 * 32767.0;

// Cutoff of the high-pass that keeps the mix centred on zero. Below hearing; it only takes out
// the drift that noise clocked low and short bursts leave behind.
constexpr double kDcBlockHz = 10.0;

}  // namespace

std::unique_ptr<TuneStream> TuneStream::Open(const SoundRecipe& recipe, int sampleRate,
                                             const std::stop_token& stop) {
  const Tune tune = recipe.build();
  const auto frames = static_cast<size_t>(std::llround(tune.Length() * sampleRate));
  std::unique_ptr<TuneStream> stream(new TuneStream(tune, sampleRate, frames));
  // Mixed twice: once here for the peak that sets the level, once as it is read. A tune held
  // whole in floats would take twice the memory of its samples.
  float peak = 0.0f;
  while (stream->MixBlock()) {
    if (stop.stop_requested()) return nullptr;
    for (size_t i = 0; i < stream->blockSize_; ++i)
      peak = std::max(peak, std::fabs(stream->block_[i]));
  }
  if (stop.stop_requested()) return nullptr;
  if (peak <= 0.0f) {
    eg::Log("SoundSynth: \"" + std::string(recipe.name) + "\" is silent");
    return nullptr;
  }
  stream->gain_ = static_cast<float>(kPeakLevel) / peak;
  stream->Rewind();
  return stream;
}

TuneStream::TuneStream(const Tune& tune, int sampleRate, size_t frames)
    : tune_(tune),
      sampleRate_(sampleRate),
      frames_(frames),
      pole_(static_cast<float>(1.0 - 2.0 * std::numbers::pi * kDcBlockHz / sampleRate)) {
  Rewind();
}

std::unique_ptr<TuneStream> TuneStream::Copy() const {
  std::unique_ptr<TuneStream> copy(new TuneStream(tune_, sampleRate_, frames_));
  copy->gain_ = gain_;
  return copy;
}

void TuneStream::Rewind() {
  const auto parts = tune_.Parts();
  for (size_t i = 0; i < parts.size(); ++i)
    voices_[i] = Voice(parts[i].instrument, parts[i].Notes(), sampleRate_);
  lastIn_ = 0.0f;
  lastOut_ = 0.0f;
  mixed_ = 0;
  blockSize_ = 0;
  blockRead_ = 0;
}

bool TuneStream::MixBlock() {
  if (mixed_ == frames_) return false;
  const std::span<float> out(block_.data(), std::min(kBlock, frames_ - mixed_));
  std::fill(out.begin(), out.end(), 0.0f);
  for (size_t i = 0; i < tune_.Parts().size(); ++i) voices_[i].Mix(out);
  for (float& v : out) {
    lastOut_ = v - lastIn_ + pole_ * lastOut_;
    lastIn_ = v;
    v = lastOut_;
  }
  mixed_ += out.size();
  blockSize_ = out.size();
  blockRead_ = 0;
  return true;
}

size_t TuneStream::Read(std::span<int16_t> out) {
  size_t written = 0;
  while (written < out.size()) {
    if (blockRead_ == blockSize_ && !MixBlock()) break;
    const size_t n = std::min(out.size() - written, blockSize_ - blockRead_);
    for (size_t i = 0; i < n; ++i) {
      const float v = block_[blockRead_ + i] * gain_;
      out[written + i] = static_cast<int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
    }
    blockRead_ += n;
    written += n;
  }
  return written;
}

}  // namespace content
