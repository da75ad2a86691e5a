// One frame of a busy scene: 200 objects with frame and physics hooks, 50 delayed calls kept
// pending, 50 routines waiting.

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Fills a scene with one component type and times whole scene frames, so hooks, repeating calls
// and coroutines are paid for together. The scene is built before timing starts, and each
// iteration advances that same scene. Objects 0 to 49 get the repeating call and 50 to 99 the
// coroutine.
class Busy : public eg::Behaviour {
 public:
  Busy() {
    RegisterMethod("Tick", [this] { ++ticks_; });
  }
  void Update() override { transform().Translate({0.001f, 0, 0}); }
  void FixedUpdate() override { phase_ += 0.02f; }

  eg::Routine Patrol() {
    for (;;) {
      co_await eg::Wait(0.1f);
      ++ticks_;
    }
  }

 private:
  int ticks_ = 0;
  float phase_ = 0;
};

void BM_Frame(benchmark::State& state) {
  eg::LogSinks::SetEcho(false);
  eg::Scene scene(1);
  std::vector<Busy*> busy;
  scene.Build([&](eg::Scene& s) {
    for (int i = 0; i < 200; ++i)
      busy.push_back(&s.CreateObject("Busy" + std::to_string(i)).AddComponent<Busy>());
  });
  for (int i = 0; i < 50; ++i) {
    // Random first delays spread the repeats over different frames.
    busy[static_cast<size_t>(i)]->InvokeRepeating("Tick", scene.random.Range(0.0f, 1.0f), 0.25f);
    busy[static_cast<size_t>(i + 50)]->StartCoroutine(busy[static_cast<size_t>(i + 50)]->Patrol());
  }
  // An untimed frame keeps first-frame work out of the measurement.
  scene.Frame(eg::Scene::kHeadlessFrame);
  for (auto _ : state) scene.Frame(eg::Scene::kHeadlessFrame);
  state.counters["pending"] = static_cast<double>(scene.scheduler.pendingCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
