#pragma once
// Sound data an audio source plays.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/AudioStream.h"

namespace eg {

/// Signed 16-bit PCM, interleaved by channel. Sources share a clip through
/// std::shared_ptr<const AudioClip>, so the samples live as long as any source or backend
/// still holds them.
struct AudioClip {
  std::string name;        ///< for log lines
  int sampleRate = 44100;  ///< frames per second
  int channels = 1;        ///< 1 (mono) or 2 (stereo)
  /// May be empty: such a clip plays nothing. Filled by `make` for a clip made on demand.
  mutable std::vector<int16_t> samples;
  /// Set for a clip made on demand: gives the samples, or nullopt when `stop` was asked for
  /// before they were done (the clip is then made by a later call). Runs once to the end, on
  /// whichever thread asks first; the others wait for it.
  std::function<std::optional<std::vector<int16_t>>(std::stop_token)> make;
  /// Long enough that a player should not wait for it: a device starts it once Made(), while
  /// a background thread of its owner makes it.
  bool madeInBackground = false;
  /// Set for a long clip that a device streams instead of holding its samples: each stream
  /// gives exactly the samples Samples() would. For such a clip Want() readies the streams
  /// rather than making the samples.
  std::shared_ptr<const AudioStreamSource> streams;

  /// The samples, made first when the clip is made on demand.
  [[nodiscard]] const std::vector<int16_t>& Samples() const {
    Make({});
    return samples;
  }
  /// Makes the samples unless they are made; false when `stop` cut the making short.
  bool Make(std::stop_token stop) const {
    if (Made()) return true;
    std::lock_guard lock(making_);
    if (made_.load(std::memory_order_relaxed)) return true;
    std::optional<std::vector<int16_t>> made = make(std::move(stop));
    if (!made) return false;
    samples = std::move(*made);
    made_.store(true, std::memory_order_release);
    return true;
  }
  /// Whether Samples() would give them at once: the clip is not made on demand, or is made.
  [[nodiscard]] bool Made() const { return !make || made_.load(std::memory_order_acquire); }
  /// Set by an owner that makes clips in the background: wakes its thread.
  std::function<void()> onWanted;

  /// Asks the owner's background thread to make this clip before the others.
  void Want() const {
    wanted_.store(true, std::memory_order_relaxed);
    if (onWanted) onWanted();
  }
  [[nodiscard]] bool wanted() const { return wanted_.load(std::memory_order_relaxed); }
  /// Length in seconds.
  [[nodiscard]] double Seconds() const {
    return sampleRate > 0 && channels > 0
               ? static_cast<double>(Samples().size()) / (sampleRate * channels)
               : 0.0;
  }

 private:
  mutable std::mutex making_;
  mutable std::atomic<bool> made_{false};
  mutable std::atomic<bool> wanted_{false};
};

}  // namespace eg
