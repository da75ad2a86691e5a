/*
 * Builds a whole PNG in memory and, through Write, puts it on disk. Encode lays the pixels out as
 * filtered rows, wraps them in a zlib stream and frames the result as chunks, each closed by a
 * CRC. Adler-32 covers the raw rows inside the stream, while CRC-32 covers the chunk around them.
 * An empty byte vector is the sign of failure that Write passes on as false.
 */
#include "assets/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "engine/Log.h"

namespace content {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // The polynomial is in its bit-reversed form, so bits leave at the low end and the shift goes
    // right.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, but the CRC covers type and data, so its start is noted after
// the length is written. The span is taken only after both inserts, which may move the buffer.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, PngWriter::Crc32(std::span(out).subspan(start)));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // The body runs at least once, so empty input still gets the final block a deflate stream needs.
  // For 70000 bytes the blocks hold 65535 and 4465, and only the second is marked last.
  do {
    size_t len = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + len == raw.size();
    z.push_back(last ? 1 : 0);
    // Deflate stores the length low byte first, followed by its complement, unlike the big-endian
    // checksum at the end.
    z.push_back(static_cast<uint8_t>(len));
    z.push_back(static_cast<uint8_t>(len >> 8));
    z.push_back(static_cast<uint8_t>(~len));
    z.push_back(static_cast<uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
    pos += len;
  } while (pos < raw.size());
  PutBig32(z, PngWriter::Adler32(raw));
  return z;
}

}  // namespace

uint32_t PngWriter::Crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xffffffffu;
  for (uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xffu] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

uint32_t PngWriter::Adler32(std::span<const uint8_t> bytes) {
  // Reducing at every step keeps both sums below 65521, so each fits its 16-bit half. The single
  // byte 97 gives a = 98 and b = 98, thus 0x00620062; no bytes give 1.
  uint32_t a = 1, b = 0;
  for (uint8_t v : bytes) {
    a = (a + v) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint32_t>& pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    eg::Warn("PngWriter: image size " + std::to_string(width) + "x" + std::to_string(height) +
             " does not match " + std::to_string(pixels.size()) + " pixels");
    return {};
  }
  // Each row: filter type 0 (none), then R, G, B, A.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 4 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    // Big-endian output of 0xRRGGBBAA yields the bytes in R, G, B, A order.
    for (int x = 0; x < width; ++x) PutBig32(raw, pixels[static_cast<size_t>(y) * width + x]);
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  // PNG requires the header chunk first and the end chunk last.
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", {});
  return png;
}

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> png = Encode(width, height, pixels);
  if (png.empty()) return false;
  // Binary mode keeps newline bytes from being translated on Windows.
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers opening and
  // writing.
  if (!file) {
    eg::Warn("PngWriter: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace content
