#pragma once
// A synthesised sound, ready for an audio source.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

/// Signed 16-bit PCM, interleaved by channel. The clip owns its samples.
struct SoundClip {
  std::string name;              ///< the name the game plays it by
  int sampleRate = 44100;        ///< frames per second
  int channels = 1;              ///< always mono
  std::vector<int16_t> samples;  ///< empty when the sound could not be made
  bool loop = false;             ///< repeats until stopped (the menu tunes)

  /// Length in seconds.
  [[nodiscard]] double Seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / (sampleRate * channels) : 0.0;
  }
};

}  // namespace content
