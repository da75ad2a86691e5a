// Game time simulated per second of processor time: the whole game scene, headless, on level
// 99 with the bot at the controls. Reported as the ratio of game seconds to CPU seconds.

#include <benchmark/benchmark.h>

#include <ctime>

#include "bot/AutoPilot.h"
#include "content/GameScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "screens/UIController.h"

namespace {

double CpuSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void BM_Level99WithBot(benchmark::State& state) {
  eg::LogSinks::SetEcho(false);
  const auto folder = std::filesystem::temp_directory_path() / "eagleguard-bench-battle";
  std::filesystem::remove_all(folder);
  double gameSeconds = 0, cpuSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<eg::SettingsTable>(folder);
    auto scene = std::make_unique<eg::Scene>(99);
    scene->SetSettings(table.get());
    scene->Build([](eg::Scene& s) { content::BuildGameScene(s, EG_ASSET_DIR); });
    scene->CreateObject("AutoPilot").AddComponent<AutoPilot>();
    UIController::instance->SetLevelIndex(99);
    UIController::instance->PlayLevel();
    state.ResumeTiming();

    const double start = CpuSeconds();
    const long frames = 60 * 60;  // one minute of play
    for (long i = 0; i < frames; ++i) scene->Frame(eg::Scene::kHeadlessFrame);
    cpuSeconds += CpuSeconds() - start;
    gameSeconds += static_cast<double>(frames) * eg::Scene::kHeadlessFrame;

    state.PauseTiming();
    scene.reset();
    table.reset();
    state.ResumeTiming();
  }
  state.counters["realtime_x"] = gameSeconds / cpuSeconds;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Level99WithBot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
