#include "assets/Voice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace content {

namespace {

// Smallest envelope segment, so a zero attack or release still ramps instead of clicking.
constexpr float kMinSegment = 0.0005f;

// Correction of a hard step at phase 0 of width dt (polyBLEP); softens the aliasing of the
// square's edges without changing its character.
float Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Envelope level `age` seconds into a note's gate: attack, decay, then sustain.
float GateLevel(const Instrument& in, float age) {
  if (age < in.attack) return age / in.attack;
  if (age < in.attack + in.decay) return 1.0f - (1.0f - in.sustain) * (age - in.attack) / in.decay;
  return in.sustain;
}

// One sample of wave W at `step` cycles per sample (for noise: register clocks per sample).
template <Wave W>
float Oscillate(float step, float duty, float& phase, uint16_t& lfsr) {
  if constexpr (W == Wave::Noise || W == Wave::MetalNoise) {
    constexpr int kTap = W == Wave::Noise ? 1 : 6;
    float clocks = phase + std::min(step, 8.0f);
    while (clocks >= 1.0f) {
      const uint16_t bit = (lfsr ^ (lfsr >> kTap)) & 1u;
      lfsr = static_cast<uint16_t>((lfsr >> 1) | (bit << 14));
      clocks -= 1.0f;
    }
    phase = clocks;
    return (lfsr & 1u) ? 1.0f : -1.0f;
  } else {
    const float dt = std::clamp(step, 0.0f, 0.49f);
    float v;
    if constexpr (W == Wave::Square) {
      v = phase < duty ? 1.0f : -1.0f;
      v += Blep(phase, dt);
      float fall = phase - duty;
      if (fall < 0.0f) fall += 1.0f;
      v -= Blep(fall, dt);
      v -= 2.0f * duty - 1.0f;  // a pulse of any duty averages to zero
    } else {
      v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    }
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return v;
  }
}

}  // namespace

float MidiHz(float midi) {
  return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

Voice::Voice(const Instrument& instrument, std::span<const Note> notes, int sampleRate)
    : instrument_(instrument),
      notes_(notes),
      sampleRate_(sampleRate),
      secondsPerFrame_(1.0f / static_cast<float>(sampleRate)) {
  instrument_.attack = std::max(instrument_.attack, kMinSegment);
  instrument_.decay = std::max(instrument_.decay, kMinSegment);
  instrument_.release = std::max(instrument_.release, kMinSegment);
  instrument_.duty = std::clamp(instrument_.duty, 0.05f, 0.95f);
  arpFrames_ = instrument_.arpHz > 0.0f
                   ? std::max<int>(1, static_cast<int>(std::lround(sampleRate / instrument_.arpHz)))
                   : std::numeric_limits<int>::max();
  nextStart_ = StartFrame(0);
}

int64_t Voice::StartFrame(int index) const {
  if (index >= static_cast<int>(notes_.size())) return std::numeric_limits<int64_t>::max();
  return std::llround(static_cast<double>(notes_[index].start) * sampleRate_);
}

void Voice::StartNote(const Note& note) {
  sounding_ = true;
  gateEndLevel_ = GateLevel(instrument_, note.length);
  // Slides move by a constant factor per frame of the gate: exponential in pitch and cutoff.
  const double gateFrames = std::max(static_cast<double>(note.length) * sampleRate_, 1.0);
  hz_ = note.hz;
  hzStep_ = note.endHz > 0.0f && note.hz > 0.0f
                ? static_cast<float>(std::exp(std::log(note.endHz / note.hz) / gateFrames))
                : 1.0f;
  cutoff_ = instrument_.lowpassHz;
  cutoffStep_ = instrument_.lowpassHz > 0.0f && instrument_.lowpassEndHz > 0.0f
                    ? static_cast<float>(std::exp(
                          std::log(instrument_.lowpassEndHz / instrument_.lowpassHz) / gateFrames))
                    : 1.0f;
  arpSteps_ = note.arp2 != 0 ? 3 : note.arp1 != 0 ? 2 : 1;
  arpRatio_[1] = std::exp2(note.arp1 / 12.0f);
  arpRatio_[2] = std::exp2(note.arp2 / 12.0f);
  arpIndex_ = 0;
  arpLeft_ = arpFrames_;
  vibratoPhase_ = 0.0f;
}

void Voice::Mix(std::span<float> out) {
  switch (instrument_.wave) {
    case Wave::Square:
      return MixWave<Wave::Square>(out);
    case Wave::Triangle:
      return MixWave<Wave::Triangle>(out);
    case Wave::Noise:
      return MixWave<Wave::Noise>(out);
    case Wave::MetalNoise:
      return MixWave<Wave::MetalNoise>(out);
  }
}

template <Wave W>
void Voice::MixWave(std::span<float> out) {
  size_t i = 0;
  while (i < out.size()) {
    if (frame_ >= nextStart_) {
      ++current_;
      noteStart_ = nextStart_;
      nextStart_ = StartFrame(current_ + 1);
      StartNote(notes_[current_]);
      continue;
    }
    const size_t run = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(out.size() - i), nextStart_ - frame_));
    // After the release the voice is silent until its next note.
    if (sounding_ && PlayRun<W>(out.subspan(i, run)) < run) sounding_ = false;
    i += run;
    frame_ += static_cast<int64_t>(run);
  }
}

template <Wave W>
size_t Voice::PlayRun(std::span<float> out) {
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  constexpr float kSemitoneLog = std::numbers::ln2_v<float> / 12.0f;
  // The loop works on copies: the stores to `out` could otherwise alias the voice's own fields
  // and force every one of them through memory on every sample.
  const Instrument in = instrument_;
  const Note note = notes_[current_];
  const float perFrame = secondsPerFrame_;
  const float gateEndLevel = gateEndLevel_;
  const float hzStep = hzStep_;
  const float cutoffStep = cutoffStep_;
  const float vibratoStep = in.vibratoHz * perFrame;
  const float vibratoDepth = in.vibratoSemitones * kSemitoneLog;
  const float arpRatio[3] = {arpRatio_[0], arpRatio_[1], arpRatio_[2]};
  const int arpSteps = arpSteps_;
  const int arpFrames = arpFrames_;
  float hz = hz_;
  float cutoff = cutoff_;
  float lowpass = lowpass_;
  float phase = phase_;
  float vibratoPhase = vibratoPhase_;
  uint16_t lfsr = lfsr_;
  int arpIndex = arpIndex_;
  int arpLeft = arpLeft_;

  int64_t ageFrames = frame_ - noteStart_;
  size_t k = 0;
  for (; k < out.size(); ++k, ++ageFrames) {
    const float age = static_cast<float>(ageFrames) * perFrame;
    float level;
    if (age < note.length) {
      level = GateLevel(in, age);
      hz *= hzStep;
      cutoff *= cutoffStep;
    } else {
      const float r = (age - note.length) / in.release;
      if (r >= 1.0f) break;
      level = gateEndLevel * (1.0f - r);
    }

    float pitch = hz;
    if (arpSteps > 1) {
      if (--arpLeft <= 0) {
        arpLeft = arpFrames;
        arpIndex = arpIndex + 1 == arpSteps ? 0 : arpIndex + 1;
      }
      pitch *= arpRatio[arpIndex];
    }
    if (vibratoStep > 0.0f && age > in.vibratoDelay) {
      // A triangle wobble: cheap, and what the old chips did too.
      vibratoPhase += vibratoStep;
      if (vibratoPhase >= 1.0f) vibratoPhase -= 1.0f;
      pitch *= 1.0f + vibratoDepth * (4.0f * std::fabs(vibratoPhase - 0.5f) - 1.0f);
    }

    float v = Oscillate<W>(pitch * perFrame, in.duty, phase, lfsr);
    if (in.lowpassHz > 0.0f) {
      lowpass += std::min(kTwoPi * cutoff * perFrame, 1.0f) * (v - lowpass);
      v = lowpass;
    }
    // The square of the envelope: fades then sound even to the ear rather than sudden at the end.
    out[k] += v * level * level * note.volume;
  }

  hz_ = hz;
  cutoff_ = cutoff;
  lowpass_ = lowpass;
  phase_ = phase;
  vibratoPhase_ = vibratoPhase;
  lfsr_ = lfsr;
  arpIndex_ = arpIndex;
  arpLeft_ = arpLeft;
  return k;
}

}  // namespace content
