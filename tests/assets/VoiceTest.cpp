/*
 * Renders notes through a voice into a float buffer and measures the signal: pitch from zero
 * crossings, level from peaks, balance from averages. Render drives the voice block by block, and
 * the other helpers take times in seconds and convert them with Frame. Measuring windows keep
 * clear of attacks, releases and pitch changes, because those would distort the reading. Two tests
 * compare samples for exact equality, one for the period of the noise and one for independence
 * from the block size.
 */
#include "assets/Voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {
namespace {

constexpr int kRate = 44100;

std::vector<float> Render(const Instrument& instrument, std::vector<Note> notes, double seconds,
                          size_t chunk = 4096) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
  Voice voice(instrument, notes, kRate);
  // One voice serves all blocks, so its state has to carry over. The last block is cut to what is
  // left: 0.6 s is 26460 samples, six blocks of 4096 and one of 1884. The chunk must not be 0, or
  // the loop would not advance.
  for (size_t done = 0; done < out.size(); done += chunk) {
    voice.Mix(std::span<float>(out).subspan(done, std::min(chunk, out.size() - done)));
  }
  return out;
}

size_t Frame(double seconds) {
  return static_cast<size_t>(seconds * kRate);
}

// Frequency from the first and last rising zero crossings between two times, each placed
// between its two samples.
double MeasureHz(const std::vector<float>& s, double from, double to) {
  int rising = 0;
  double first = 0, last = 0;
  for (size_t i = Frame(from) + 1; i < Frame(to); ++i) {
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      // Straight-line estimate of where the signal passes zero: from -0.25 to 0.75 it lies 0.25 of
      // a sample after i - 1.
      const double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (rising++ == 0) first = at;
      last = at;
    }
  }
  // The crossings enclose one cycle fewer than their number: 5 crossings over 400 samples give 4 *
  // 44100 / 400 = 441 Hz. With fewer than two there is no cycle to measure and the result is 0.
  return rising > 1 ? (rising - 1) * kRate / (last - first) : 0.0;
}

double PeakBetween(const std::vector<float>& s, double from, double to) {
  float peak = 0.0f;
  for (size_t i = Frame(from); i < Frame(to); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

// Full sustain keeps the level constant after 2 ms, so pitch and duty are read from an even
// signal.
constexpr Instrument kHeld{.attack = 0.001f, .decay = 0.001f, .sustain = 1.0f, .release = 0.01f};

TEST(Voice, PlaysThePitchDutyAndNoOffset) {
  struct Case {
    Wave wave;
    float duty;
    float hz;
  };
  const Case cases[] = {{Wave::Square, 0.5f, 440.0f},
                        {Wave::Square, 0.125f, 1000.0f},
                        {Wave::Square, 0.25f, 3520.0f},
                        {Wave::Triangle, 0.5f, 110.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    Instrument in = kHeld;
    in.wave = c.wave;
    in.duty = c.duty;
    const auto s = Render(in, {{.length = 1.0f, .hz = c.hz}}, 1.0);
    EXPECT_NEAR(MeasureHz(s, 0.1, 0.9), c.hz, c.hz * 0.01);
    double sum = 0;
    int high = 0;
    for (size_t i = Frame(0.1); i < Frame(0.9); ++i) {
      sum += s[i];
      high += s[i] > 0.0f;
    }
    const double n = static_cast<double>(Frame(0.9) - Frame(0.1));
    // For a zero average a narrow pulse must rise further than it falls: at duty 0.125 the high
    // part is seven times as far from zero as the low part.
    EXPECT_NEAR(sum / n, 0.0, 0.01) << "a pulse of any duty averages to zero";
    // The tolerance grows with pitch because the edges fill more of a shorter cycle: about 0.025
    // at 440 Hz and 0.13 at 3520 Hz.
    if (c.wave == Wave::Square) {
      // The softened edges take about a sample each.
      EXPECT_NEAR(high / n, c.duty, 0.01 + 1.5 * c.hz / kRate);
    }
  }
}

TEST(Voice, EnvelopeShapesTheNoteAndEndsInSilence) {
  const Instrument in{
      .wave = Wave::Triangle, .attack = 0.01f, .decay = 0.05f, .sustain = 0.5f, .release = 0.1f};
  // The attack peaks at 0.11 s, the decay ends at 0.16 s, the note is let go at 0.3 s and the
  // release is over at 0.4 s.
  const auto s = Render(in, {{.start = 0.1f, .length = 0.2f, .hz = 440.0f}}, 0.6);
  EXPECT_EQ(PeakBetween(s, 0.0, 0.1), 0.0) << "nothing before the note";
  EXPECT_LT(PeakBetween(s, 0.1, 0.102), 0.05) << "the attack starts from silence";
  EXPECT_NEAR(PeakBetween(s, 0.108, 0.112), 1.0, 0.05);
  EXPECT_NEAR(PeakBetween(s, 0.2, 0.3), 0.25, 0.01) << "sustain 0.5, squared";
  EXPECT_LT(PeakBetween(s, 0.39, 0.4), 0.01) << "released";
  EXPECT_EQ(PeakBetween(s, 0.401, 0.6), 0.0);
}

TEST(Voice, SlidesAndArpeggiosMoveThePitch) {
  struct Case {
    const char* what;
    Note note;
    float arpHz;
    double from, to, hz;
  };
  // The slide moves by equal ratios, not equal steps in Hz: a twentieth of the way from 200 to 800
  // is 200 * 4^0.05 = 214, while a straight line would give 230, outside the 6% allowed. An
  // arpeggio at 10 Hz changes note every 0.1 s; 4 semitones above 440 is 554.4 and 7 is 659.3.
  const Case cases[] = {
      {"slide start", {.length = 0.5f, .hz = 200.0f, .endHz = 800.0f}, 0, 0.0, 0.05, 214},
      {"slide end", {.length = 0.5f, .hz = 200.0f, .endHz = 800.0f}, 0, 0.45, 0.5, 748},
      {"slide held in release", {.length = 0.5f, .hz = 200.0f, .endHz = 800.0f}, 0, 0.5, 0.55, 800},
      {"octave arp, root", {.length = 0.5f, .hz = 440.0f, .arp1 = 12}, 10, 0.0, 0.1, 440},
      {"octave arp, octave", {.length = 0.5f, .hz = 440.0f, .arp1 = 12}, 10, 0.1, 0.2, 880},
      {"octave arp, back", {.length = 0.5f, .hz = 440.0f, .arp1 = 12}, 10, 0.2, 0.3, 440},
      {"major arp, third",
       {.length = 0.5f, .hz = 440.0f, .arp1 = 4, .arp2 = 7},
       10,
       0.1,
       0.2,
       554.4},
      {"major arp, fifth",
       {.length = 0.5f, .hz = 440.0f, .arp1 = 4, .arp2 = 7},
       10,
       0.2,
       0.3,
       659.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Instrument in = kHeld;
    // Longer than in kHeld, so the note still sounds in the window after 0.5 s, where the slide
    // must stay at its end pitch.
    in.release = 0.1f;
    in.arpHz = c.arpHz;
    const auto s = Render(in, {c.note}, 0.6);
    EXPECT_NEAR(MeasureHz(s, c.from + 0.005, c.to - 0.005), c.hz, c.hz * 0.06);
  }
}

TEST(Voice, NoiseRegisterModes) {
  // Clocked at the output rate the register steps once per sample, so its period shows:
  // 32767 steps long, 93 in the short, metallic mode.
  Instrument in = kHeld;
  const Note note{.length = 2.0f, .hz = static_cast<float>(kRate)};
  in.wave = Wave::Noise;
  const auto hiss = Render(in, {note}, 2.0);
  in.wave = Wave::MetalNoise;
  const auto metal = Render(in, {note}, 0.1);
  const auto periodic = [](const std::vector<float>& s, size_t period) {
    // The cap keeps i + period inside the buffer: two long periods would read up to about sample
    // 98700, but 2 s hold 88200. Starting at 10 ms skips the attack and decay, which would break
    // exact equality.
    for (size_t i = Frame(0.01); i < Frame(0.01) + std::min<size_t>(2 * period, 40000); ++i) {
      if (s[i] != s[i + period]) return false;
    }
    return true;
  };
  EXPECT_TRUE(periodic(metal, 93));
  EXPECT_FALSE(periodic(hiss, 93));
  EXPECT_TRUE(periodic(hiss, 32767));
  double sum = 0;
  // Sums exactly one full period, so the mean does not depend on where in the sequence it starts.
  for (size_t i = Frame(0.01); i < Frame(0.01) + 32767; ++i) sum += hiss[i];
  EXPECT_NEAR(sum / 32767, 0.0, 0.001);
}

TEST(Voice, SameSamplesWhateverTheBlockSize) {
  // Effects mix in blocks; a voice must carry its state across them exactly.
  const Instrument in{.wave = Wave::Square,
                      .duty = 0.25f,
                      .vibratoHz = 6.0f,
                      .vibratoSemitones = 0.5f,
                      .arpHz = 25.0f,
                      .lowpassHz = 3000.0f,
                      .lowpassEndHz = 300.0f};
  const std::vector<Note> notes = {{.length = 0.1f, .hz = 300.0f, .endHz = 600.0f},
                                   {.start = 0.2f, .length = 0.2f, .hz = 500.0f, .arp1 = 7}};
  const auto whole = Render(in, notes, 0.5);
  // Compared with blocks of 4096. A block of 1 carries the state across every sample, and 255 and
  // 257 shift the borders away from multiples of 256. The gap between the two notes also falls at
  // different places in a block.
  for (const size_t chunk : {1u, 255u, 257u, 1024u}) {
    EXPECT_EQ(Render(in, notes, 0.5, chunk), whole) << chunk;
  }
}

}  // namespace
}  // namespace content
