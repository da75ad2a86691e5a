// Start-up cost of painting and packing the whole sprite atlas.

#include <benchmark/benchmark.h>

#include "assets/ArtAtlas.h"

namespace {

void BM_BuildArtAtlas(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::ArtAtlas::Build());
}
BENCHMARK(BM_BuildArtAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
