/*
 * Turns the text of an input script, one JSON object a line, into a list of inputs ordered by
 * time. ReadInputScript passes each line to ReadLine, which checks it strictly and throws a
 * LineError at the first fault; the error is caught again around that line and comes back as a
 * message. One bad line therefore refuses the whole script, and a caller never gets part of one.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/JsonLinesFile.h"
#include "app/OptionChecks.h"
#include "battlefield/LevelCount.h"

namespace {

using Json = nlohmann::json;

// Short forms for the first player only; other names fall through to eg::Input::KeyFromName.
constexpr std::array<std::pair<std::string_view, eg::Key>, 5> kShortKeyNames = {{
    {"Enter", eg::Key::Enter},
    {"Up", eg::Key::UpArrow},
    {"Down", eg::Key::DownArrow},
    {"Left", eg::Key::LeftArrow},
    {"Right", eg::Key::RightArrow},
}};

// The second player's keys by the names a script gives them.
constexpr std::array<std::pair<std::string_view, eg::Key>, 9> kSecondKeyNames = {{
    {"Up", eg::Key::SecondUp},
    {"UpArrow", eg::Key::SecondUp},
    {"Down", eg::Key::SecondDown},
    {"DownArrow", eg::Key::SecondDown},
    {"Left", eg::Key::SecondLeft},
    {"LeftArrow", eg::Key::SecondLeft},
    {"Right", eg::Key::SecondRight},
    {"RightArrow", eg::Key::SecondRight},
    {"Enter", eg::Key::SecondFire},
}};

constexpr std::array<std::string_view, 4> kInputKinds = {"click", "key", "pointer", "joystick"};

using JsonLinesFile::FitsFloat;
using JsonLinesFile::IsFiniteNumber;
using JsonLinesFile::LineError;

// A missing "down" is an error or false, as `required` says; one that is present must be a real
// boolean, so 1 or "true" is refused.
bool ReadDown(const Json& line, bool required) {
  if (!line.contains("down")) {
    if (required) throw LineError{"needs \"down\": true or false"};
    return false;
  }
  if (!line["down"].is_boolean()) throw LineError{"\"down\" must be true or false"};
  return line["down"].get<bool>();
}

eg::Vector2 ReadPair(const Json& value, const char* field) {
  // Both numbers are checked against float's range first, because the conversion below narrows
  // them.
  if (!value.is_array() || value.size() != 2 || !FitsFloat(value[0]) || !FitsFloat(value[1]))
    throw LineError{std::string("\"") + field + "\" must be a pair of numbers [X, Y]"};
  return {value[0].get<float>(), value[1].get<float>()};
}

void ReadClick(const Json& value, ScriptInput& in) {
  if (!value.is_string() || value.get<std::string>().empty())
    throw LineError{"\"click\" must name a widget"};
  in.widget = value.get<std::string>();
  constexpr std::string_view kLevel = "level:";
  if (!in.widget.starts_with(kLevel)) return;
  const std::string number = in.widget.substr(kLevel.size());
  // Written as the level select numbers its buttons: no sign, no leading zero.
  const bool digits =
      !number.empty() && number.size() <= 2 && number[0] != '0' &&
      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || std::stoi(number) > kLevelCount)
    throw LineError{"\"" + in.widget + "\": a level button is \"level:N\" with N from 1 to " +
                    std::to_string(kLevelCount)};
}

ScriptInput ReadLine(std::string_view text, int number) {
  // With exceptions off, bad JSON comes back as a discarded value, which the next line reports as
  // a LineError.
  Json line = Json::parse(text, nullptr, false);
  if (line.is_discarded()) throw LineError{"not JSON"};
  if (!line.is_object()) throw LineError{"must be a JSON object"};
  ScriptInput in;
  in.line = number;
  if (!line.contains("at")) throw LineError{"needs \"at\": seconds"};
  if (!IsFiniteNumber(line["at"]) || line["at"].get<double>() < 0 ||
      line["at"].get<double>() > OptionChecks::kMaxSeconds)
    throw LineError{"\"at\" must be a number of seconds from 0 to " +
                    std::to_string(static_cast<long>(OptionChecks::kMaxSeconds)) +
                    ", the longest run"};
  in.at = line["at"].get<double>();

  std::string_view kind;
  for (std::string_view k : kInputKinds) {
    if (!line.contains(k)) continue;
    // A line holds exactly one input: with both "click" and "key" the second one found is refused
    // here.
    if (!kind.empty())
      throw LineError{"has both \"" + std::string(kind) + "\" and \"" + std::string(k) + "\""};
    kind = k;
  }
  if (kind.empty()) throw LineError{"needs one of \"click\", \"key\", \"pointer\", \"joystick\""};
  // Unknown fields are refused so that a misspelt one is not silently ignored. What is known
  // depends on the kind: "down" fits a key or a pointer, "player" a key or a joystick.
  for (const auto& [field, value] : line.items()) {
    const bool known = field == "at" || field == kind ||
                       (field == "down" && (kind == "key" || kind == "pointer")) ||
                       (field == "player" && (kind == "key" || kind == "joystick"));
    if (!known) throw LineError{"unexpected field \"" + field + "\""};
  }

  // Read before the kind is handled, since the same key name gives a different key for player 2.
  if (line.contains("player")) {
    const Json& player = line["player"];
    if (!player.is_number_integer() || (player.get<int>() != 1 && player.get<int>() != 2))
      throw LineError{"\"player\" must be 1 or 2"};
    in.player = player.get<int>();
  }

  const Json& value = line[std::string(kind)];
  if (kind == "click") {
    in.kind = ScriptInput::Kind::Click;
    ReadClick(value, in);
  } else if (kind == "key") {
    in.kind = ScriptInput::Kind::Key;
    const auto key =
        value.is_string() ? ScriptKeyFromName(value.get<std::string>(), in.player) : std::nullopt;
    if (!key)
      throw LineError{(in.player == 2 ? "player 2 has no key " : "unknown key ") + value.dump()};
    in.key = *key;
    in.down = ReadDown(line, true);
    in.hasDown = true;
  } else if (kind == "pointer") {
    in.kind = ScriptInput::Kind::Pointer;
    in.point = ReadPair(value, "pointer");
    // Keeps a pointer line without "down" apart from one that says false; `down` is false in both.
    in.hasDown = line.contains("down");
    in.down = ReadDown(line, false);
  } else {
    in.kind = ScriptInput::Kind::Joystick;
    in.point = ReadPair(value, "joystick");
    if (std::fabs(in.point.x) > 1 || std::fabs(in.point.y) > 1)
      throw LineError{"\"joystick\" values must lie in [-1, 1]"};
  }
  return in;
}

}  // namespace

// Player 2 has just the names in its own table: "Up" gives SecondUp, and any other name gives
// nullopt instead of falling back to a first player's key.
std::optional<eg::Key> ScriptKeyFromName(std::string_view name, int player) {
  if (player == 2) {
    for (const auto& [secondName, key] : kSecondKeyNames)
      if (name == secondName) return key;
    return std::nullopt;
  }
  for (const auto& [shortName, key] : kShortKeyNames)
    if (name == shortName) return key;
  return eg::Input::KeyFromName(name);
}

eg::Result<std::vector<ScriptInput>> ReadInputScript(std::string_view text) {
  std::vector<ScriptInput> inputs;
  const std::optional<std::string> fault = JsonLinesFile::ForEachLine(
      text, [&inputs](std::string_view line, int number) -> std::optional<std::string> {
        try {
          inputs.push_back(ReadLine(line, number));
        } catch (const LineError& e) {
          return e.message;
        }
        return std::nullopt;
      });
  if (fault) return eg::Error{*fault};
  // The sort is stable, so inputs with the same time keep the order of the file: a press and a
  // release both at 2.0 stay in that order. Lines may be written in any order, and each input
  // still carries its line number.
  std::stable_sort(inputs.begin(), inputs.end(),
                   [](const ScriptInput& a, const ScriptInput& b) { return a.at < b.at; });
  return inputs;
}
