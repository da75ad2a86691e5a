#include "game/LevelPassed.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"

std::string LevelPassed::ToJson() const {
  std::string out = "{\"listLevelPassed\":[";
  for (size_t i = 0; i < listLevelPassed.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(listLevelPassed[i]);
  }
  return out + "]}";
}

std::optional<LevelPassed> LevelPassed::FromJson(std::string_view text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  auto it = json.find("listLevelPassed");
  if (it == json.end() || !it->is_array()) return std::nullopt;
  LevelPassed record;
  for (const auto& v : *it) {
    if (!v.is_number_integer()) return std::nullopt;
    auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    record.listLevelPassed.push_back(static_cast<int32_t>(n));
  }
  return record;
}

LevelPassed LevelPassed::LoadStored() {
  eg::SettingsTable& table = eg::Scene::Current().settings();
  std::string text = table.GetString(KEY);
  if (text.empty()) return {};  // not written yet: the level select writes the first entry
  if (auto record = FromJson(text)) return *record;
  table.SetString(DAMAGED_KEY, text);
  eg::Log("LevelPassed: stored \"" + KEY + "\" could not be read; kept it under \"" + DAMAGED_KEY +
          "\" and went on with level 1");
  LevelPassed fresh;
  fresh.listLevelPassed.push_back(1);
  fresh.Store();
  return fresh;
}

void LevelPassed::Store() const {
  eg::Scene::Current().settings().SetString(KEY, ToJson());
}

bool LevelPassed::Contains(int level) const {
  return std::find(listLevelPassed.begin(), listLevelPassed.end(), level) != listLevelPassed.end();
}
