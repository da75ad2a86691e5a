/*
 * Sums the playing channels in 32-bit blocks and clips the result to 16 bits. Mix calls Add for
 * each playing channel; Add reads from the sample span or hands over to AddStream, and both scale
 * through AddScaled. A channel's position, or its stream, carries on from one block to the next.
 * Channel numbers are not checked here, so callers must keep them below channelCount().
 */
#include "platform/sdl/ChannelMixer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace eg::sdl {

void ChannelMixer::SetChannelCount(int count) {
  channels_.resize(static_cast<size_t>(count));
}

void ChannelMixer::Play(int channel, Sound sound, bool loop) {
  Channel& c = channels_[channel];
  // Has to look at the sound before the next line moves it away.
  c.playing = !sound.samples.empty() || sound.stream;
  c.sound = std::move(sound);
  c.position = 0;
  c.loop = loop;
}

void ChannelMixer::Halt(int channel) {
  Channel& c = channels_[channel];
  c.playing = false;
  c.sound = {};
}

void ChannelMixer::SetVolume(int channel, int volume) {
  channels_[channel].volume = std::clamp(volume, 0, kFullVolume);
}

void ChannelMixer::Mix(std::span<int16_t> out) {
  // Summed wide in blocks on the stack, then clipped once: no sum order clips differently.
  std::array<int32_t, kBlock> sum;
  for (size_t done = 0; done < out.size(); done += kBlock) {
    // The last block may be shorter: 600 samples are mixed as 256, 256 and 88.
    const std::span<int32_t> block(sum.data(), std::min(kBlock, out.size() - done));
    std::fill(block.begin(), block.end(), 0);
    for (Channel& channel : channels_)
      if (channel.playing) Add(channel, block);
    int16_t* to = out.data() + done;
    // Two samples of 20000 sum to 40000 and come out as 32767 instead of wrapping to a negative
    // value.
    for (const int32_t v : block)
      *to++ = static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                       std::numeric_limits<int16_t>::max()));
  }
}

void ChannelMixer::AddScaled(std::span<const int16_t> from, int32_t volume, int32_t* to) {
  if (volume == kFullVolume) {
    for (const int16_t v : from) *to++ += v;
  } else if (volume > 0) {
    // Multiplied first to keep precision: 1000 at volume 64 gives 64000 / 128 = 500. The largest
    // product, 32768 * 128, fits easily in 32 bits.
    for (const int16_t v : from) *to++ += v * volume / kFullVolume;
  }
}

void ChannelMixer::Add(Channel& channel, std::span<int32_t> out) {
  if (channel.sound.stream) return AddStream(channel, out);
  const std::span<const int16_t> samples = channel.sound.samples;
  size_t i = 0;
  while (i < out.size()) {
    // Play starts no empty sound, so a loop sent back to 0 has samples to give and this loop moves
    // on.
    if (channel.position == samples.size()) {
      if (!channel.loop) {
        channel.playing = false;
        return;
      }
      channel.position = 0;
    }
    // With 100 samples left in the sound and 256 wanted, 100 are added now and the other 156 after
    // the wrap.
    const size_t run = std::min(out.size() - i, samples.size() - channel.position);
    AddScaled(samples.subspan(channel.position, run), channel.volume, out.data() + i);
    i += run;
    channel.position += run;
  }
  // A one-shot that ended on the block's last sample stops now, not a block later.
  if (channel.position == samples.size() && !channel.loop) channel.playing = false;
}

void ChannelMixer::AddStream(Channel& channel, std::span<int32_t> out) {
  std::array<int16_t, kBlock> read;
  eg::AudioStream& stream = *channel.sound.stream;
  size_t i = 0;
  bool rewound = false;  // a loop that gives nothing from its start has nothing to repeat
  while (i < out.size()) {
    const size_t n = stream.Read(std::span(read.data(), out.size() - i));
    AddScaled(std::span(read.data(), n), channel.volume, out.data() + i);
    i += n;
    if (i == out.size()) break;
    // A first empty read is normal when the stream ended exactly with the previous block, so a
    // loop rewinds once before an empty read stops it.
    if (!channel.loop || (rewound && n == 0)) {
      channel.playing = false;
      return;
    }
    stream.Rewind();
    rewound = true;
  }
}

}  // namespace eg::sdl
