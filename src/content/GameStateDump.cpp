#include "content/GameStateDump.h"

#include "engine/Scene.h"
#include "engine/SettingsTable.h"

nlohmann::ordered_json DumpGameState(const eg::Scene& scene) {
  nlohmann::ordered_json state;
  auto& settings = state["settings"] = nlohmann::ordered_json::object();
  if (scene.hasSettings())
    for (const auto& entry : scene.settings().All())
      settings[entry.key] = eg::Trace::ValueJson(entry.value);
  return state;
}
