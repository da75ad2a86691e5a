#pragma once
// Sound data an audio source plays.

#include <cstdint>
#include <string>
#include <vector>

namespace eg {

/// Signed 16-bit PCM, interleaved by channel. Sources share a clip through
/// std::shared_ptr<const AudioClip>, so the samples live as long as any source or backend
/// still holds them.
struct AudioClip {
  std::string name;              ///< for log lines
  int sampleRate = 44100;        ///< frames per second
  int channels = 1;              ///< 1 (mono) or 2 (stereo)
  std::vector<int16_t> samples;  ///< may be empty: such a clip plays nothing

  /// Length in seconds.
  [[nodiscard]] double Seconds() const {
    return sampleRate > 0 && channels > 0
               ? static_cast<double>(samples.size()) / (sampleRate * channels)
               : 0.0;
  }
};

}  // namespace eg
