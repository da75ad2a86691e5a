#include "game/LevelPassed.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"

namespace {

using Json = nlohmann::json;

// Walks the text as it is parsed, so the entries before a damage are kept even when the text
// is cut off or not JSON at all further on.
class LevelCollector : public nlohmann::json_sax<Json> {
 public:
  explicit LevelCollector(LevelPassed::Reading& reading) : reading_(reading) {}

  bool null() override { return Value(std::nullopt); }
  bool boolean(bool) override { return Value(std::nullopt); }
  bool number_integer(number_integer_t n) override { return Value(static_cast<double>(n)); }
  bool number_unsigned(number_unsigned_t n) override { return Value(static_cast<double>(n)); }
  bool number_float(number_float_t n, const string_t&) override {
    // A level written as 2.0 is still level 2, but not the form the game writes.
    if (InList()) reading_.whole = false;
    return Value(n);
  }
  bool string(string_t&) override { return Value(std::nullopt); }
  bool binary(binary_t&) override { return Value(std::nullopt); }
  bool start_object(std::size_t) override {
    if (InList() || !stack_.empty()) reading_.whole = false;
    stack_.push_back('o');
    return true;
  }
  bool key(string_t& key) override {
    if (stack_.size() == 1) {
      atList_ = key == "listLevelPassed";
      // Another member, or the list a second time, is not the written form.
      if (!atList_ || seenList_) reading_.whole = false;
      seenList_ = seenList_ || atList_;
    }
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (stack_.size() == 1 && atList_) {
      listDepth_ = 2;
    } else {
      reading_.whole = false;
    }
    stack_.push_back('a');
    return true;
  }
  bool end_array() override {
    if (InList()) listDepth_ = 0;
    stack_.pop_back();
    atList_ = false;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    reading_.whole = false;
    return false;
  }

  void Finish() {
    if (!seenList_) reading_.whole = false;
  }

 private:
  [[nodiscard]] bool InList() const { return listDepth_ != 0 && stack_.size() == listDepth_; }

  bool Value(std::optional<double> number) {
    if (!InList()) {
      // A scalar in place of the record or of its list.
      if (stack_.size() <= 1) reading_.whole = false;
      atList_ = false;
      return true;
    }
    const bool level = number && std::floor(*number) == *number &&
                       *number >= LevelPassed::kFirstLevel && *number <= LevelPassed::kLastLevel;
    if (level) {
      reading_.record.listLevelPassed.push_back(static_cast<int32_t>(*number));
    } else {
      reading_.whole = false;
    }
    return true;
  }

  LevelPassed::Reading& reading_;
  std::vector<char> stack_;
  size_t listDepth_ = 0;  // depth of the list's entries while inside it
  bool atList_ = false;   // the last member name at the top was the list's
  bool seenList_ = false;
};

std::string LevelsText(const LevelPassed& record) {
  std::string text;
  for (int32_t level : record.listLevelPassed)
    text += (text.empty() ? "" : ", ") + std::to_string(level);
  return text;
}

}  // namespace

std::string LevelPassed::ToJson() const {
  std::string out = "{\"listLevelPassed\":[";
  for (size_t i = 0; i < listLevelPassed.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(listLevelPassed[i]);
  }
  return out + "]}";
}

LevelPassed::Reading LevelPassed::Read(std::string_view text) {
  Reading reading;
  reading.whole = true;
  LevelCollector collector(reading);
  Json::sax_parse(text.begin(), text.end(), &collector);
  collector.Finish();
  return reading;
}

std::optional<LevelPassed> LevelPassed::FromJson(std::string_view text) {
  Reading reading = Read(text);
  if (!reading.whole) return std::nullopt;
  return std::move(reading.record);
}

LevelPassed LevelPassed::LoadStored() {
  eg::SettingsTable& table = eg::Scene::Current().settings();
  if (!table.HasKey(KEY)) return {};  // not written yet: the level select writes the first entry
  const std::optional<eg::SettingValue> stored = table.Value(KEY);
  const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (text && text->empty()) return {};
  Reading reading = text ? Read(*text) : Reading{};
  if (reading.whole) return std::move(reading.record);

  LevelPassed& record = reading.record;
  if (!record.Contains(kFirstLevel))
    record.listLevelPassed.insert(record.listLevelPassed.begin(), kFirstLevel);
  std::string kept;
  // The copy and the mended record land together, so a kill between them cannot lose either.
  table.Batch([&] {
    kept = table.KeepCopy(KEY);
    if (!kept.empty()) record.Store();
  });
  if (kept.empty() || table.Value(KEY) != eg::SettingValue(record.ToJson())) {
    eg::Warn("LevelPassed: stored \"" + KEY + "\" could not be read whole nor kept; left as it is");
    return record;
  }
  eg::Warn("LevelPassed: stored \"" + KEY + "\" could not be read whole; kept it under \"" + kept +
           "\" and went on with levels " + LevelsText(record));
  return record;
}

void LevelPassed::Store() const {
  eg::Scene::Current().settings().SetString(KEY, ToJson());
}

bool LevelPassed::Contains(int level) const {
  return std::find(listLevelPassed.begin(), listLevelPassed.end(), level) != listLevelPassed.end();
}
