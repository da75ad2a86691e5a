#pragma once
// The game's mixer: channels of 16-bit mono samples summed into one output at the channels'
// own format, each at its volume, saturated once at the end. It never allocates or frees while
// mixing, so it can run in an audio callback; it takes no lock itself: the device side holds
// the audio lock around every call while the device runs.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/AudioStream.h"

namespace eg::sdl {

class ChannelMixer {
 public:
  static constexpr int kFullVolume = 128;

  /// Samples at the mixer's format and what keeps them alive while a channel plays them, or a
  /// stream of them that the channel reads as it plays (and rewinds to loop).
  struct Sound {
    std::span<const int16_t> samples;
    std::shared_ptr<const void> owner;
    std::shared_ptr<eg::AudioStream> stream;
  };

  /// Channels 0..count-1; new ones are silent at full volume. Dropping a channel halts it.
  void SetChannelCount(int count);
  [[nodiscard]] int channelCount() const { return static_cast<int>(channels_.size()); }

  /// Plays `sound` on the channel from its current sample (a stream may have been read
  /// before), cutting off what played before; with `loop` it repeats until halted. A sound
  /// without samples or stream leaves the channel silent.
  void Play(int channel, Sound sound, bool loop);
  void Halt(int channel);
  /// 0 (silent, still playing on) to kFullVolume.
  void SetVolume(int channel, int volume);
  [[nodiscard]] int Volume(int channel) const { return channels_[channel].volume; }
  [[nodiscard]] bool Playing(int channel) const { return channels_[channel].playing; }

  /// Writes the next out.size() samples of the mix; a one-shot that ends stops its channel.
  void Mix(std::span<int16_t> out);

 private:
  static constexpr size_t kBlock = 256;  // samples summed at a time

  struct Channel {
    // Kept after a one-shot ends, so the mixing thread never frees it; the next Play or Halt
    // lets it go.
    Sound sound;
    size_t position = 0;
    int volume = kFullVolume;
    bool loop = false;
    bool playing = false;
  };
  /// Adds the channel's next out.size() samples, scaled by its volume, to `out`.
  static void Add(Channel& channel, std::span<int32_t> out);
  /// The same for a channel that plays a stream.
  static void AddStream(Channel& channel, std::span<int32_t> out);
  /// Adds `from` to `to` at `volume`.
  static void AddScaled(std::span<const int16_t> from, int32_t volume, int32_t* to);

  std::vector<Channel> channels_;
};

}  // namespace eg::sdl
