#pragma once
// Sound data an audio source plays.

#include <cstdint>
#include <functional>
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
  /// Set for a clip made on demand: fills `samples` once, on whichever thread asks first, and
  /// makes the others wait. Players read the samples through Samples().
  std::function<void()> make;

  /// The samples, made first when the clip is made on demand.
  [[nodiscard]] const std::vector<int16_t>& Samples() const {
    if (make) make();
    return samples;
  }
  /// Length in seconds.
  [[nodiscard]] double Seconds() const {
    return sampleRate > 0 && channels > 0
               ? static_cast<double>(Samples().size()) / (sampleRate * channels)
               : 0.0;
  }
};

}  // namespace eg
