#pragma once
// One chip voice: a square, triangle or noise oscillator that plays a list of notes one at a
// time, each shaped by an attack/decay/sustain/release envelope, with pitch slides, vibrato,
// arpeggios and an optional low-pass. Pure arithmetic: the same notes give the same samples on
// every machine.

#include <cstdint>
#include <span>

namespace content {

/// The oscillator of a voice.
enum class Wave : uint8_t {
  Square,     ///< pulse wave with a duty cycle
  Triangle,   ///< soft, flute-like; the bass of the tunes
  Noise,      ///< 15-bit shift register, long sequence: hiss, crashes, explosions
  MetalNoise  ///< the same register in its short 93-step mode: a buzzy, metallic tone
};

/// How a voice sounds; every note it plays gets this shape. Times in seconds, levels 0..1.
struct Instrument {
  Wave wave = Wave::Square;
  float duty = 0.5f;              ///< square only: fraction of the period spent high (0.05..0.95)
  float attack = 0.002f;          ///< rise from silence to full level
  float decay = 0.1f;             ///< fall from full level to `sustain`
  float sustain = 0.6f;           ///< level held until the note's gate ends
  float release = 0.03f;          ///< fall to silence after the gate
  float vibratoHz = 0.0f;         ///< rate of the pitch wobble; 0: none
  float vibratoSemitones = 0.0f;  ///< depth of the wobble, peak
  float vibratoDelay = 0.0f;      ///< the wobble starts this long after the note
  float arpHz = 30.0f;            ///< arpeggio steps per second for notes that carry one
  float lowpassHz = 0.0f;         ///< one-pole low-pass cutoff at the note's start; 0: open
  float lowpassEndHz = 0.0f;      ///< cutoff at the end of the gate (exponential slide); 0: fixed
};

/// One note of a voice. A later note cuts the one before it, as on a single chip channel.
struct Note {
  float start = 0.0f;   ///< seconds from the start of the clip
  float length = 0.1f;  ///< gate in seconds; the release follows it
  float hz = 440.0f;    ///< pitch at the start; for noise the shift register's clock rate
  float endHz = 0.0f;   ///< pitch at the end of the gate (exponential slide); 0: no slide
  float volume = 1.0f;  ///< 0..1
  int8_t arp1 = 0;      ///< arpeggio: semitones above the root for the second step; 0: none
  int8_t arp2 = 0;      ///< semitones above the root for the third step
};

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
[[nodiscard]] float MidiHz(float midi);

/// Plays the notes of one part. Does not own the notes: they must outlive the voice and be
/// sorted by start.
class Voice {
 public:
  Voice() = default;
  Voice(const Instrument& instrument, std::span<const Note> notes, int sampleRate);

  /// Adds the next `out.size()` samples (nominal range -1..1 times the note volume) to `out`.
  void Mix(std::span<float> out);

 private:
  void StartNote(const Note& note);
  [[nodiscard]] int64_t StartFrame(int index) const;
  // Mix() for a voice of wave W.
  template <Wave W>
  void MixWave(std::span<float> out);
  // Adds the current note to `out` until it dies away; returns the samples it sounded for.
  template <Wave W>
  size_t PlayRun(std::span<float> out);

  Instrument instrument_;
  std::span<const Note> notes_;
  int sampleRate_ = 44100;
  float secondsPerFrame_ = 1.0f / 44100.0f;
  int64_t frame_ = 0;
  int current_ = -1;           // index of the note playing or releasing; -1 before the first
  int64_t noteStart_ = 0;      // frame at which the current note began
  int64_t nextStart_ = 0;      // frame at which the next note begins
  bool sounding_ = false;      // the current note's release has not ended
  float gateEndLevel_ = 0.0f;  // envelope level where the current note's release begins
  float hz_ = 0.0f;            // pitch of the current note, slide included
  float hzStep_ = 1.0f;        // factor per frame of the gate
  float cutoff_ = 0.0f;        // low-pass cutoff, slide included
  float cutoffStep_ = 1.0f;    // factor per frame of the gate
  float arpRatio_[3] = {1.0f, 1.0f, 1.0f};
  int arpSteps_ = 1;  // 1: no arpeggio
  int arpIndex_ = 0;
  int arpFrames_ = 1;          // frames per arpeggio step
  int arpLeft_ = 0;            // frames left in the current step
  float phase_ = 0.0f;         // oscillator phase, 0..1
  float vibratoPhase_ = 0.0f;  // 0..1
  uint16_t lfsr_ = 1;          // noise shift register; never 0
  float lowpass_ = 0.0f;       // filter state
};

}  // namespace content
