#pragma once
// A long clip made as it is read, for a device that plays it without holding its samples.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace eg {

/// One play of a streamed clip: its samples, a block at a time.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  /// Writes the next samples into `out` and gives how many; fewer than out.size() only at the
  /// clip's end. Never allocates: a device reads it on its audio thread.
  virtual size_t Read(std::span<int16_t> out) = 0;
  /// Back to the first sample, without allocating.
  virtual void Rewind() = 0;
};

/// What opens the streams of one clip. Readied once by its owner's background thread (for a
/// clip made in the background, once wanted); after that each Open is quick.
class AudioStreamSource {
 public:
  virtual ~AudioStreamSource() = default;
  /// Whether Open gives streams now.
  [[nodiscard]] virtual bool Ready() const = 0;
  /// A new stream from the first sample, or nullptr when the clip has no samples. Only once
  /// Ready().
  [[nodiscard]] virtual std::unique_ptr<AudioStream> Open() const = 0;
};

}  // namespace eg
