// Start-up cost of the sprite atlas: painting and packing it, and what the game does instead,
// reading the file the build painted it into, up to the pixels the renderer uploads.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "assets/ArtAtlas.h"
#include "assets/ArtAtlasFile.h"

namespace {

void BM_BuildArtAtlas(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::ArtAtlas::Build());
}
BENCHMARK(BM_BuildArtAtlas)->Unit(benchmark::kMillisecond);

/// Painted, or read from its file: the layout and the texture's pixels and opacity bits.
void TextureOfAtlas(benchmark::State& state, bool fromFile) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "eagleguard-bench-atlas.egart";
  const eg::Result<uint64_t> id = content::ArtAtlasFile::Write(content::ArtAtlas::Build(), file);
  if (!id) {
    state.SkipWithError(id.error().c_str());
    return;
  }
  std::vector<uint32_t> argb;
  std::vector<uint64_t> opaque;
  for (auto _ : state) {
    content::ArtAtlas atlas =
        fromFile ? content::ArtAtlas::Open(file, id.value()) : content::ArtAtlas::Build();
    const size_t count = static_cast<size_t>(atlas.width()) * atlas.height();
    argb.resize(count);
    opaque.resize(content::ArtAtlas::OpaqueWords(count));
    if (!atlas.WriteTexture(argb, opaque)) state.SkipWithError("no texture");
    benchmark::DoNotOptimize(argb.data());
  }
  std::filesystem::remove(file);
}
BENCHMARK_CAPTURE(TextureOfAtlas, Painted, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TextureOfAtlas, FromFile, true)->Unit(benchmark::kMillisecond);

}  // namespace
