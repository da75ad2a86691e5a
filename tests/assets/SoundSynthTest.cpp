/*
 * Synthesizes the game's sounds and judges them by measured figures instead of stored recordings.
 * The fixture renders the whole vocabulary once, keeps the clips and the log lines in static
 * members, and its tests read them through Clip. Measure reduces a clip to length, level, offset,
 * crossing rate and energy position, which the tests compare with fixed limits or between sounds.
 * The tests outside the fixture make their own clips, because they vary the sample rate or pass
 * requests that must be refused.
 */
#include "assets/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "content/SoundNamesInCode.h"
#include "engine/Log.h"

namespace content {
namespace {

bool IsTune(std::string_view name) {
  return name == "menuMusic" || name == "menuMusic2";
}

struct Stats {
  double seconds = 0;
  int peak = 0;
  double mean = 0;
  double rms = 0;
  double crossingsPerSecond = 0;
  double centroid = 0;  // where the energy sits in time, 0 (start) .. 1 (end)
};

// Needs a clip with samples that are not all zero: the sample count, the length and the energy are
// all used as divisors.
Stats Measure(const SoundClip& clip) {
  Stats s;
  s.seconds = clip.Seconds();
  double sum = 0, energy = 0, weighted = 0;
  int crossings = 0;
  const size_t n = clip.samples.size();
  for (size_t i = 0; i < n; ++i) {
    const double v = clip.samples[i];
    s.peak = std::max(s.peak, std::abs(int{clip.samples[i]}));
    sum += v;
    energy += v * v;
    // Weights each sample's energy by its relative position. With four samples and all the energy
    // in the last, the result is 3/4 = 0.75; a steady level gives about 0.5.
    weighted += v * v * static_cast<double>(i) / static_cast<double>(n);
    // Zero counts as positive, so -3, 0, 5 is one crossing and not two. A plain wave crosses twice
    // per cycle, so 440 Hz reads as about 880 per second.
    if (i > 0 && (clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
  }
  s.mean = sum / static_cast<double>(n);
  s.rms = std::sqrt(energy / static_cast<double>(n));
  s.crossingsPerSecond = crossings / s.seconds;
  s.centroid = weighted / energy;
  return s;
}

// All sounds are made once for the whole suite: each is a few milliseconds, the tunes more.
class SoundSynthTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object per test, so what is shared has to be static. The
  // capture must be open before the first clip is made, and its lines are copied out because it
  // ends with this function.
  static void SetUpTestSuite() {
    eg::LogCapture log;
    clips_ = new std::map<std::string, SoundClip>;
    for (const std::string_view name : SoundNames()) {
      (*clips_)[std::string(name)] = SynthesizeSound(name);
    }
    logLines_ = new std::vector<std::string>(log.lines());
  }
  static void TearDownTestSuite() {
    delete clips_;
    delete logLines_;
  }
  // Uses at() so that a name that was not rendered throws, where operator[] would quietly insert
  // an empty clip.
  static const SoundClip& Clip(std::string_view name) { return clips_->at(std::string(name)); }

  static std::map<std::string, SoundClip>* clips_;
  static std::vector<std::string>* logLines_;
};

std::map<std::string, SoundClip>* SoundSynthTest::clips_ = nullptr;
std::vector<std::string>* SoundSynthTest::logLines_ = nullptr;

TEST_F(SoundSynthTest, NamesAreTheGameVocabulary) {
  EXPECT_EQ(SoundNames(), kSoundNamesInCode);
}

TEST_F(SoundSynthTest, EveryClipIsPlayableAndClean) {
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logLines_->empty()) << "first line: " << logLines_->front();
  for (const std::string_view name : kSoundNamesInCode) {
    SCOPED_TRACE(name);
    const SoundClip& clip = Clip(name);
    // Stops here on an empty clip, since Measure and front() below both need samples.
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.name, name);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.loop, IsTune(name));
    const Stats s = Measure(clip);
    if (IsTune(name)) {
      EXPECT_GE(s.seconds, 10.0);
      EXPECT_LE(s.seconds, 30.0);
    } else {
      EXPECT_GE(s.seconds, 0.05);
      EXPECT_LE(s.seconds, 2.0);
    }
    // Peak about -3 dBFS (23197): loud, with headroom for the mixer.
    EXPECT_NEAR(s.peak, 23197, 40);
    EXPECT_LT(std::abs(s.mean), 0.002 * 32767) << "DC offset";
    // Effects start from silence, so playing one never clicks.
    EXPECT_LT(std::abs(int{clip.samples.front()}), 64);
  }
}

TEST_F(SoundSynthTest, EverySoundIsItsOwn) {
  // Length, brightness, density and the shape in time: two sounds that match on all four
  // would be the same sound to a player.
  for (size_t a = 0; a < kSoundNamesInCode.size(); ++a) {
    for (size_t b = a + 1; b < kSoundNamesInCode.size(); ++b) {
      const SoundClip& clipA = Clip(kSoundNamesInCode[a]);
      const SoundClip& clipB = Clip(kSoundNamesInCode[b]);
      const Stats x = Measure(clipA);
      const Stats y = Measure(clipB);
      // The difference as a share of the larger value: 1.00 s against 0.94 s gives 0.06, enough to
      // tell two sounds apart. The centroid already lies between 0 and 1 and is compared directly.
      const auto rel = [](double p, double q) { return std::abs(p - q) / std::max(p, q); };
      const double difference =
          std::max({rel(x.seconds, y.seconds), rel(x.crossingsPerSecond, y.crossingsPerSecond),
                    rel(x.rms, y.rms), std::abs(x.centroid - y.centroid)});
      EXPECT_GT(difference, 0.05) << kSoundNamesInCode[a] << " sounds like "
                                  << kSoundNamesInCode[b];
      EXPECT_NE(clipA.samples, clipB.samples);
    }
  }
}

TEST_F(SoundSynthTest, TunesLoopWithoutAJump) {
  for (const std::string_view name : {"menuMusic", "menuMusic2"}) {
    SCOPED_TRACE(name);
    const std::vector<int16_t>& s = Clip(name).samples;
    // When the clip repeats, the first sample follows the last, so their difference is the step
    // heard at the seam.
    EXPECT_LE(std::abs(s.back() - s.front()), 16);
    // The last notes have died away: the final 2 ms are silent, not cut off.
    const size_t tail = 88;
    // Compares magnitudes, so -20 outranks 5; the element found keeps its sign, hence the outer
    // abs.
    const int tailPeak = std::abs(*std::max_element(
        s.end() - tail, s.end(), [](int16_t p, int16_t q) { return std::abs(p) < std::abs(q); }));
    EXPECT_LE(tailPeak, 16);
  }
}

TEST_F(SoundSynthTest, SameNameSameSamples) {
  for (const std::string_view name : {"menuMusic2", "explode", "airplane"}) {
    // A fresh rendering must equal the suite's copy sample for sample, so noise may not depend on
    // what was synthesized before.
    EXPECT_EQ(SynthesizeSound(name).samples, Clip(name).samples) << name;
  }
}

TEST(SoundSynth, OtherSampleRatesKeepLengthAndLevel) {
  const SoundClip reference = SynthesizeSound("victory");
  for (const int rate : {8000, 22050, 48000}) {
    SCOPED_TRACE(rate);
    const SoundClip clip = SynthesizeSound("victory", rate);
    EXPECT_EQ(clip.sampleRate, rate);
    // One sample period of slack, 0.125 ms at 8000 Hz, because a length is a whole number of
    // samples.
    EXPECT_NEAR(clip.Seconds(), reference.Seconds(), 1.0 / rate);
    EXPECT_NEAR(Measure(clip).peak, 23197, 40);
  }
}

TEST(SoundSynth, BadRequestsGiveAnEmptyClipAndALogLine) {
  struct Case {
    std::string_view name;
    int rate;
    std::string_view logged;
  };
  // The rate 7999 lies one below the lowest rate accepted in the test above.
  const Case cases[] = {
      {"nosuchsound", 44100, "no sound named \"nosuchsound\""},
      {"", 44100, "no sound named \"\""},
      {"Explode", 44100, "no sound named \"Explode\""},  // names are case-sensitive
      {"explode", 0, "sample rate 0 Hz"},
      {"explode", -44100, "sample rate -44100 Hz"},
      {"explode", 7999, "sample rate 7999 Hz"},
      {"explode", 192001, "sample rate 192001 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.rate));
    eg::LogCapture log;
    const SoundClip clip = SynthesizeSound(c.name, c.rate);
    EXPECT_TRUE(clip.samples.empty());
    EXPECT_FALSE(clip.loop);
    // Exactly one line per refusal; the assertion also guards the index below.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
  }
}

}  // namespace
}  // namespace content
