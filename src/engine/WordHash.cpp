/*
 * Computes a 64-bit checksum by dealing 8-byte words in turn to four running lanes. The word count
 * carries the lane position from one Add to the next, so pieces cut at word boundaries hash like
 * one whole. Finish mixes the lanes without changing them.
 */
#include "engine/WordHash.h"

#include <bit>
#include <cstring>

namespace eg {

namespace {

// Copying allows any alignment; the word takes the machine's byte order, and so does the hash.
uint64_t Word(const unsigned char* p, size_t i) {
  uint64_t w;
  std::memcpy(&w, p + i * 8, 8);
  return w;
}

uint64_t Avalanche(uint64_t h) {
  h ^= h >> 33;
  h *= 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  h *= 0x165667B19E3779F9ull;
  return h ^ (h >> 32);
}

}  // namespace

void WordHash::Add(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  const size_t words = bytes / 8;
  size_t i = 0;
  // Steps singly up to lane 0, where the block loop must start: after 6 words, two more go to
  // lanes 2 and 3.
  for (; i < words && words_ % 4 != 0; ++i) Step(Word(p, i));
  // Adding and turning is one-to-one in the word, so one damaged word always shows.
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  const size_t blocksFrom = i;
  for (; i + 4 <= words; i += 4) {
    a = std::rotl(a + Word(p, i), 23);
    b = std::rotl(b + Word(p, i + 1), 23);
    c = std::rotl(c + Word(p, i + 2), 23);
    d = std::rotl(d + Word(p, i + 3), 23);
  }
  lanes_[0] = a;
  lanes_[1] = b;
  lanes_[2] = c;
  lanes_[3] = d;
  words_ += i - blocksFrom;
  for (; i < words; ++i) Step(Word(p, i));
  // The tail is padded with zeros and uses up a whole lane turn, so nothing may follow it.
  if (bytes % 8) {
    uint64_t last = 0;
    std::memcpy(&last, p + words * 8, bytes % 8);
    Step(last);
  }
  bytes_ += bytes;
}

uint64_t WordHash::Finish() const {
  // The length in bytes, not words: trailing zero bytes would otherwise go unseen.
  uint64_t h = Avalanche(bytes_);
  for (uint64_t lane : lanes_) h = Avalanche(std::rotl(h, 27) ^ lane);
  return h;
}

uint64_t WordHash::Of(const void* data, size_t bytes) {
  WordHash hash;
  hash.Add(data, bytes);
  return hash.Finish();
}

void WordHash::Step(uint64_t word) {
  uint64_t& lane = lanes_[words_ % 4];
  lane = std::rotl(lane + word, 23);
  ++words_;
}

}  // namespace eg
