// The mixer without a device: clips in, pulls of N samples out, as SDL's callback pulls them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/ChannelMixer.h"

namespace {

using eg::sdl::ChannelMixer;

// `count` samples of `pattern` repeated.
std::vector<int16_t> Repeat(std::vector<int16_t> pattern, size_t count) {
  std::vector<int16_t> out;
  // The index wraps, so the count need not be a multiple of the pattern, but the pattern must not
  // be empty: 257 samples of {3, -3} end on 3.
  for (size_t i = 0; i < count; ++i) out.push_back(pattern[i % pattern.size()]);
  return out;
}

std::vector<int16_t> Then(std::vector<int16_t> a, const std::vector<int16_t>& b) {
  // The first vector is taken by value, so extending it leaves the caller's own untouched.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The samples read out as a stream, as a long tune is.
class VectorStream : public eg::AudioStream {
 public:
  explicit VectorStream(std::vector<int16_t> samples) : samples_(std::move(samples)) {}
  size_t Read(std::span<int16_t> out) override {
    // Near the end this gives fewer samples than asked for, and 0 from then on until Rewind.
    const size_t n = std::min(out.size(), samples_.size() - next_);
    std::copy_n(samples_.begin() + static_cast<long>(next_), n, out.begin());
    next_ += n;
    return n;
  }
  // Only the position goes back; the samples stay, so a loop can read them again.
  void Rewind() override { next_ = 0; }

 private:
  std::vector<int16_t> samples_;
  size_t next_ = 0;
};

// Each case starts its channels, makes its pulls in order and compares the joined output, then
// checks which channels still play.
TEST(ChannelMixer, MixesChannelsIntoTheSamplesExpected) {
  struct Channel {
    std::vector<int16_t> samples;
    bool loop = false;
    int volume = ChannelMixer::kFullVolume;
    bool streamed = false;
  };
  struct Case {
    const char* name;
    std::vector<Channel> channels;
    std::vector<size_t> pulls;  // sizes of the callback's pulls, in order
    // Pulls count from 0, so -1 matches none and nothing is halted.
    int haltBeforePull = -1;    // channel 0 is halted before this pull
    // As long as all the pulls together, silence included.
    std::vector<int16_t> expected;
    // One entry for each channel, in channel order.
    std::vector<bool> playingAfter;
  };
  // The long expectations follow from the lengths. In the odd-length loop, {1, 2, 3} and a voice
  // of 100 give 101, 102, 103 for 301 samples; 301 leaves 1 when divided by 3, so the remaining
  // 299 go on from 2. In the streamed case volume 64 halves 100 to 50, hence 51, 52, 53. For
  // clipping, 30000 + 10000 is held at 32767, while 20000 - 30000 fits and stays -10000.
  const std::vector<Case> cases = {
      {"two voices summed, then silence",
       {{{1000, 2000, -3000}}, {{10, 20, 30}}},
       {4},
       -1,
       {1010, 2020, -2970, 0},
       {false, false}},
      {"sums past the range clip at both ends",
       {{{30000, -30000, 20000}}, {{10000, -10000, -30000}}},
       {3},
       -1,
       {32767, -32768, -10000},
       {false, false}},
      {"half volume halves; volume 0 is silent but plays on",
       {{{1280, -1280}, false, 64}, {{9000}, true, 0}},
       {2},
       -1,
       {640, -640},
       {false, true}},
      {"a loop wraps within a pull and across pulls",
       {{{1, 2, 3}, true}},
       {4, 4},
       -1,
       {1, 2, 3, 1, 2, 3, 1, 2},
       {true}},
      {"a one-shot stops where it ends inside a pull",
       {{{7, 7, 7}}},
       {2, 3},
       -1,
       {7, 7, 7, 0, 0},
       {false}},
      {"a one-shot that ends with the pull is stopped at once",
       {{{7, 7, 7}}},
       {3},
       -1,
       {7, 7, 7},
       {false}},
      {"a halt mid-clip cuts it; the other channel plays on",
       {{{5, 5, 5, 5}}, {{1, 1, 1, 1}}},
       {2, 2},
       1,
       {6, 6, 1, 1},
       {false, false}},
      {"an odd-length one-shot across the mixer's blocks",
       {{Repeat({3, -3}, 257)}},
       {600},
       -1,
       Then(Repeat({3, -3}, 257), std::vector<int16_t>(343, 0)),
       {false}},
      {"an odd-length loop across the mixer's blocks",
       {{{1, 2, 3}, true}, {Repeat({100}, 301)}},
       {300, 300},
       -1,
       Then(Repeat({101, 102, 103}, 301), Repeat({2, 3, 1}, 299)),
       {true, false}},
      {"streams loop, stop and sum as samples do",
       {{{1, 2, 3}, true, ChannelMixer::kFullVolume, true}, {Repeat({100}, 301), false, 64, true}},
       {300, 300},
       -1,
       Then(Repeat({51, 52, 53}, 301), Repeat({2, 3, 1}, 299)),
       {true, false}},
      {"a streamed loop rewinds when a pull ends on its last sample",
       {{{4, 5}, true, ChannelMixer::kFullVolume, true}},
       {2, 3},
       -1,
       {4, 5, 4, 5, 4},
       {true}},
      {"a streamed loop with nothing in it stops instead of spinning",
       {{{}, true, ChannelMixer::kFullVolume, true}},
       {3},
       -1,
       {0, 0, 0},
       {false}},
      {"a halted stream is cut",
       {{{9, 9, 9, 9}, false, ChannelMixer::kFullVolume, true}},
       {1, 2},
       1,
       {9, 0, 0},
       {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChannelMixer mixer;
    mixer.SetChannelCount(static_cast<int>(c.channels.size()));
    for (int i = 0; i < mixer.channelCount(); ++i) {
      const Channel& channel = c.channels[i];
      // Samples in memory are handed over as a view together with the pointer that owns them; a
      // streamed channel passes an empty view, no owner and a stream instead.
      auto samples = std::make_shared<const std::vector<int16_t>>(channel.samples);
      mixer.SetVolume(i, channel.volume);
      if (channel.streamed)
        mixer.Play(i, {{}, nullptr, std::make_shared<VectorStream>(channel.samples)}, channel.loop);
      else
        mixer.Play(i, {*samples, samples, nullptr}, channel.loop);
      // Holds even for the empty streamed loop, which stops only once a pull finds nothing to
      // read.
      EXPECT_TRUE(mixer.Playing(i));
    }
    std::vector<int16_t> out;
    for (size_t p = 0; p < c.pulls.size(); ++p) {
      if (static_cast<int>(p) == c.haltBeforePull) mixer.Halt(0);
      // The buffer starts at 42, which no case expects, so a sample the mixer leaves unwritten
      // shows up; silence has to be written as 0.
      std::vector<int16_t> pulled(c.pulls[p], 42);
      mixer.Mix(pulled);
      out.insert(out.end(), pulled.begin(), pulled.end());
    }
    EXPECT_EQ(out, c.expected);
    for (int i = 0; i < mixer.channelCount(); ++i)
      EXPECT_EQ(mixer.Playing(i), c.playingAfter[i]) << "channel " << i;
  }
}

// What a channel plays is held by the channel, so a clip its owner drops while it plays is
// still there for the mixing thread; a new play restarts from the first sample.
TEST(ChannelMixer, AChannelKeepsItsClipAndRestartsOnPlay) {
  ChannelMixer mixer;
  mixer.SetChannelCount(1);
  // Watches the clip without owning it, so it expires as soon as the last owner lets go.
  std::weak_ptr<const std::vector<int16_t>> watch;
  {
    // This owner ends with the block, after which only the channel can keep the clip alive.
    auto samples = std::make_shared<const std::vector<int16_t>>(std::vector<int16_t>{4, 5, 6});
    watch = samples;
    mixer.Play(0, {*samples, samples, nullptr}, false);
  }
  std::vector<int16_t> out(2);
  mixer.Mix(out);
  EXPECT_EQ(out, (std::vector<int16_t>{4, 5}));
  EXPECT_FALSE(watch.expired());
  // The channel still holds the clip, so lock() succeeds. Two of three samples have been played; a
  // restart must give 4 again, not go on with 6.
  mixer.Play(0, {*watch.lock(), watch.lock(), nullptr}, false);
  // One more than the clip's three samples, so this pull runs past its end and finishes with a 0.
  out.assign(4, 0);
  mixer.Mix(out);
  EXPECT_EQ(out, (std::vector<int16_t>{4, 5, 6, 0}));
  EXPECT_FALSE(watch.expired());  // ended, but the mixer never frees while it mixes
  // Halting drops the channel's hold, the last one left.
  mixer.Halt(0);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
