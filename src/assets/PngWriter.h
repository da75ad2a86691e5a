#pragma once
// Writes RGBA images as PNG files without a compression library: the image data goes into
// "stored" deflate blocks, so files are large but any PNG reader opens them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace content {

class PngWriter {
 public:
  /// The bytes of a PNG file of a `width` x `height` image; `pixels` are RGBA8 packed as
  /// 0xRRGGBBAA, row-major, top row first. Empty, with a log line, when the sizes disagree.
  [[nodiscard]] static std::vector<uint8_t> Encode(int width, int height,
                                                   const std::vector<uint32_t>& pixels);
  /// Encodes and writes the file at `path`; false, with a log line, when that fails.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint32_t>& pixels);

  /// CRC-32 (the polynomial PNG chunks use).
  [[nodiscard]] static uint32_t Crc32(std::span<const uint8_t> bytes);
  /// Adler-32 (the checksum that closes a zlib stream).
  [[nodiscard]] static uint32_t Adler32(std::span<const uint8_t> bytes);
};

}  // namespace content
