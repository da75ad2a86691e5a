#pragma once
// A fast 64-bit hash for telling a damaged or changed file from the one that was written.

#include <cstddef>
#include <cstdint>

namespace eg {

/// Hashes bytes fed in pieces; every piece but the last must be a whole number of 8-byte words
/// (a short piece is taken as the end). It guards against damage: any one changed word and any
/// change of length change the result, and a few scattered changes almost surely do. It does
/// not guard against anyone: a file can be made to match on purpose, so never use it for
/// secrets or to trust what a stranger sent. Four lanes each add a word and turn, with no
/// multiplies in the loop, so it keeps up with reading the file; the lanes are mixed at the end.
/// The values are stored in files: changing the function means bumping their format versions.
class WordHash {
 public:
  void Add(const void* data, size_t bytes);
  [[nodiscard]] uint64_t Finish() const;

  /// The hash of one piece.
  [[nodiscard]] static uint64_t Of(const void* data, size_t bytes);

 private:
  void Step(uint64_t word);

  uint64_t lanes_[4] = {0x9E3779B185EBCA87ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                        0x27D4EB2F165667C5ull};
  uint64_t words_ = 0;
  uint64_t bytes_ = 0;
};

}  // namespace eg
