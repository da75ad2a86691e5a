#pragma once
// A headless scene for tests: its stored settings in a fresh temporary folder, every trace
// record kept in `trace`. The game's test rigs build on it.

#include <cstdint>
#include <vector>

#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "support/TempDir.h"

struct SceneRig {
  explicit SceneRig(uint32_t seed = 1) : scene(seed) {
    scene.SetSettings(&table);
    scene.trace.SetSink([this](const eg::Trace::Json& r) { trace.push_back(r); });
  }
  SceneRig(const SceneRig&) = delete;
  SceneRig& operator=(const SceneRig&) = delete;

  TempDir dir;
  eg::SettingsTable table{dir.path()};
  eg::Scene scene;
  std::vector<eg::Trace::Json> trace;
};
