// eg_sounds: writes every synthesised sound of the game as a WAV file, for listening outside
// the game.
//   eg_sounds [--out DIR] [--rate HZ] [--repeat N]
// Looping tunes are written N times in a row so the loop point can be heard.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/SoundSynth.h"

namespace {

void PutU32(std::ofstream& out, uint32_t v) {
  const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(bytes, 4);
}

void PutU16(std::ofstream& out, uint16_t v) {
  const char bytes[2] = {char(v), char(v >> 8)};
  out.write(bytes, 2);
}

// A canonical 44-byte RIFF/WAVE header followed by little-endian 16-bit PCM.
bool WriteWav(const std::filesystem::path& path, const content::SoundClip& clip, int repeat) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2 * repeat);
  const uint16_t channels = static_cast<uint16_t>(clip.channels);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
  out.write("RIFF", 4);
  PutU32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  PutU32(out, 16);  // size of the format chunk
  PutU16(out, 1);   // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);  // bytes per second
  PutU16(out, static_cast<uint16_t>(channels * 2));
  PutU16(out, 16);  // bits per sample
  out.write("data", 4);
  PutU32(out, dataBytes);
  for (int r = 0; r < repeat; ++r) {
    for (const int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes every synthesised sound as a WAV file"};
  std::string dir = "sounds";
  int rate = 44100;
  int repeat = 2;
  app.add_option("--out", dir, "folder to write the WAV files into");
  app.add_option("--rate", rate, "sample rate in Hz");
  app.add_option("--repeat", repeat, "times a looping tune is written in a row")
      ->check(CLI::Range(1, 16));
  CLI11_PARSE(app, argc, argv);

  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  double totalMs = 0.0;
  for (const std::string_view name : content::SoundNames()) {
    const auto start = std::chrono::steady_clock::now();
    const content::SoundClip clip = content::SynthesizeSound(name, rate);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    totalMs += ms;
    if (clip.samples.empty()) return 1;
    int peak = 0;
    for (const int16_t s : clip.samples) peak = std::max(peak, std::abs(int{s}));
    const auto path = std::filesystem::path(dir) / (clip.name + ".wav");
    if (!WriteWav(path, clip, clip.loop ? repeat : 1)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-14s %6.3f s  peak %5d%s  %6.2f ms\n", clip.name.c_str(), clip.Seconds(), peak,
                clip.loop ? "  loop" : "      ", ms);
  }
  std::printf("all %zu sounds synthesised in %.1f ms\n", content::SoundNames().size(), totalMs);
  return 0;
}
