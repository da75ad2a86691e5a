/*
 * Parses the text of a replay into a Replay and refuses malformed input with a message. ReadReplay
 * hands each line to one lambda, which takes the first as the header, gathers "at" lines into a
 * script text and turns the others into ReplayLines. The Read helpers check type and range before
 * they convert, and throw LineError on a bad value; the lambda catches it, so they must be called
 * from inside its try block. The script text is parsed last, once the lines have passed.
 */
#include "app/ReplayReader.h"

#include <array>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/JsonLinesFile.h"
#include "battlefield/LevelCount.h"

namespace {

using Json = nlohmann::json;

using JsonLinesFile::FitsFloat;
using JsonLinesFile::IsFiniteNumber;
using JsonLinesFile::LineError;

// Used in both directions: ReadTouches casts the index of a name to eg::TouchPhase, and
// TouchPhaseName indexes with the enum. The order here must therefore match the enum's.
constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended",
                                                         "canceled"};

// The field a line carries decides its kind. A new kind needs an entry here, a larger array size,
// and a case in ReadFrameLine's switch to have its value read.
constexpr std::array<std::pair<std::string_view, ReplayLine::Kind>, 11> kFrameKinds = {{
    {"dt", ReplayLine::Kind::Dt},
    {"realtime", ReplayLine::Kind::Realtime},
    {"size", ReplayLine::Kind::Size},
    {"key", ReplayLine::Kind::Key},
    {"pixel", ReplayLine::Kind::Pixel},
    {"pointer", ReplayLine::Kind::Pointer},
    {"touches", ReplayLine::Kind::Touches},
    {"pad", ReplayLine::Kind::Pad},
    {"text", ReplayLine::Kind::Text},
    {"keyboard", ReplayLine::Kind::Keyboard},
    {"state", ReplayLine::Kind::State},
}};

// A number past float range would come out infinite.
float ReadFloat(const Json& j, const char* what) {
  if (!FitsFloat(j)) throw LineError{std::string(what) + " must be numbers"};
  return j.get<float>();
}

// Takes the bare field name and adds the quotes itself, whereas ReadWhole and ReadBool print
// `what` as given.
eg::Vector2 ReadPair(const Json& value, const char* field) {
  if (!value.is_array() || value.size() != 2)
    throw LineError{std::string("\"") + field + "\" must be a pair of numbers [X, Y]"};
  return {ReadFloat(value[0], field), ReadFloat(value[1], field)};
}

// Both bounds are inclusive. An unsigned value past the range of long long turns negative in
// get<long long>(), and the callers' lower bounds of 0 or 1 then refuse it. A number written as
// 3.0 is a float in JSON terms and is refused too.
long ReadWhole(const Json& value, long first, long last, const char* what) {
  if (!value.is_number_integer() || value.get<long long>() < first || value.get<long long>() > last)
    throw LineError{std::string(what) + " must be a whole number from " + std::to_string(first) +
                    " to " + std::to_string(last)};
  return static_cast<long>(value.get<long long>());
}

bool ReadBool(const Json& value, const char* what) {
  if (!value.is_boolean()) throw LineError{std::string(what) + " must be true or false"};
  return value.get<bool>();
}

eg::Screen ReadSize(const Json& value) {
  if (!value.is_array() || value.size() != 2) throw LineError{"\"size\" must be [WIDTH, HEIGHT]"};
  return {static_cast<int>(ReadWhole(value[0], 1, 16384, "\"size\"")),
          static_cast<int>(ReadWhole(value[1], 1, 16384, "\"size\""))};
}

// The list must have exactly N entries; a shorter one is not padded with false.
template <size_t N>
std::array<bool, N> ReadFlags(const Json& value, const char* what) {
  if (!value.is_array() || value.size() != N)
    throw LineError{std::string(what) + " must hold " + std::to_string(N) + " of true or false"};
  std::array<bool, N> flags{};
  for (size_t i = 0; i < N; ++i) flags[i] = ReadBool(value[i], what);
  return flags;
}

// Makes a misplaced or misspelt field an error instead of silently ignoring it: {"frame": 3, "dt":
// 0.02, "down": true} fails on "down", since a dt line takes only "frame" and "dt".
void OnlyFields(const Json& object, std::initializer_list<std::string_view> fields) {
  for (const auto& [field, value] : object.items()) {
    bool known = false;
    for (std::string_view f : fields) known = known || field == f;
    if (!known) throw LineError{"unexpected field \"" + field + "\""};
  }
}

std::string ReadText(const Json& object, const char* field, const char* what) {
  if (!object.contains(field) || !object[field].is_string())
    throw LineError{std::string(what) + " needs \"" + field + "\" as a string"};
  return object[field].get<std::string>();
}

int64_t ReadInt64(const Json& object, const char* field, const char* what) {
  // The parser keeps non-negative integers as unsigned, so one above the int64_t maximum has to be
  // caught before get<int64_t>() would wrap it to a negative number. Negative integers are stored
  // signed and fit already.
  const bool fits =
      object.contains(field) && object[field].is_number_integer() &&
      (!object[field].is_number_unsigned() ||
       object[field].get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
  if (!fits) throw LineError{std::string(what) + " needs \"" + field + "\" as a whole number"};
  return object[field].get<int64_t>();
}

GameServicesStore::Profile ReadProfile(const Json& value) {
  if (!value.is_object()) throw LineError{"\"profile\" must be an object"};
  OnlyFields(value, {"player", "name"});
  return {ReadText(value, "player", "\"profile\""), ReadText(value, "name", "\"profile\"")};
}

std::vector<GameServicesStore::StoredScore> ReadScores(const Json& value) {
  if (!value.is_array()) throw LineError{"\"scores\" must be a list"};
  std::vector<GameServicesStore::StoredScore> scores;
  for (const Json& s : value) {
    if (!s.is_object()) throw LineError{"a score must be an object"};
    OnlyFields(s, {"board", "player", "name", "score", "seq"});
    scores.push_back({ReadText(s, "board", "a score"), ReadText(s, "player", "a score"),
                      ReadText(s, "name", "a score"), ReadInt64(s, "score", "a score"),
                      ReadInt64(s, "seq", "a score")});
  }
  return scores;
}

// The JSON spelling picks the stored type: 1 becomes an int, 1.0 a float and "1" a string. A
// writer has to keep the decimal point on a whole float, or the setting comes back as an int.
eg::SettingValue ReadSetting(const std::string& key, const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    const long long v = value.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      throw LineError{"setting \"" + key + "\" is beyond a stored integer"};
    return static_cast<int>(v);
  }
  if (value.is_number_float()) return ReadFloat(value, "stored floats");
  throw LineError{"setting \"" + key + "\" must be a number or a string"};
}

ReplayHeader ReadHeader(const Json& line) {
  if (!line.contains("replay")) throw LineError{"the first line must be the replay's header"};
  // Checked before the other fields, so a header of another format is reported as such and not as
  // having some unexpected or missing field.
  if (line["replay"] != kReplayFormat)
    throw LineError{"replay format " + line["replay"].dump() + ", this game reads format " +
                    std::to_string(kReplayFormat)};
  OnlyFields(line, {"replay", "version", "seed", "size", "start"});
  ReplayHeader header;
  if (!line.contains("version") || !line["version"].is_string())
    throw LineError{"the header needs \"version\""};
  header.version = line["version"].get<std::string>();
  if (!line.contains("seed")) throw LineError{"the header needs \"seed\""};
  header.seed = static_cast<uint32_t>(
      ReadWhole(line["seed"], 0, std::numeric_limits<uint32_t>::max(), "\"seed\""));
  if (!line.contains("size")) throw LineError{"the header needs \"size\""};
  header.size = ReadSize(line["size"]);
  if (!line.contains("start") || !line["start"].is_object())
    throw LineError{"the header needs \"start\": {...}"};
  const Json& start = line["start"];
  // Everything inside "start" is optional. What is left out keeps ReplayHeader's default, so an
  // absent "level" stays an empty optional and an absent "autoplay" stays false.
  OnlyFields(start, {"settings", "level", "autoplay", "campaign", "players", "profile", "scores"});
  if (start.contains("settings")) {
    if (!start["settings"].is_object()) throw LineError{"\"settings\" must be an object"};
    for (const auto& [key, value] : start["settings"].items())
      header.settings.push_back({key, ReadSetting(key, value)});
  }
  if (start.contains("level"))
    header.level = static_cast<int>(ReadWhole(start["level"], 1, kLevelCount, "\"level\""));
  if (start.contains("autoplay")) header.autoplay = ReadBool(start["autoplay"], "\"autoplay\"");
  if (start.contains("campaign")) header.campaign = ReadBool(start["campaign"], "\"campaign\"");
  if (start.contains("players"))
    header.players = static_cast<int>(ReadWhole(start["players"], 1, 2, "\"players\""));
  if (start.contains("profile")) header.profile = ReadProfile(start["profile"]);
  if (start.contains("scores")) header.scores = ReadScores(start["scores"]);
  return header;
}

std::vector<eg::Input::Touch> ReadTouches(const Json& value) {
  if (!value.is_array()) throw LineError{"\"touches\" must be a list of [ID, X, Y, PHASE]"};
  std::vector<eg::Input::Touch> touches;
  for (const Json& t : value) {
    if (!t.is_array() || t.size() != 4 || !t[3].is_string())
      throw LineError{"a touch must be [ID, X, Y, PHASE]"};
    eg::Input::Touch touch;
    touch.id =
        static_cast<int>(ReadWhole(t[0], 0, std::numeric_limits<int>::max(), "a touch's id"));
    touch.position = {ReadFloat(t[1], "a touch's place"), ReadFloat(t[2], "a touch's place")};
    const std::string phase = t[3].get<std::string>();
    // The search ends at the matching index, or at the table's size when no name matches; the cast
    // to eg::TouchPhase is valid only after that second case has been refused.
    size_t i = 0;
    while (i < kPhaseNames.size() && kPhaseNames[i] != phase) ++i;
    if (i == kPhaseNames.size()) throw LineError{"unknown touch phase \"" + phase + "\""};
    touch.phase = static_cast<eg::TouchPhase>(i);
    touches.push_back(touch);
  }
  return touches;
}

eg::Input::Gamepad ReadPad(const Json& value) {
  if (!value.is_object()) throw LineError{"\"pad\" must be an object"};
  OnlyFields(value, {"connected", "stick", "dpad", "held", "pressed"});
  // All five fields are required because the line replaces the whole gamepad on playback, leaving
  // no earlier value to fall back on.
  for (const char* field : {"connected", "stick", "dpad", "held", "pressed"})
    if (!value.contains(field)) throw LineError{std::string("\"pad\" needs \"") + field + "\""};
  eg::Input::Gamepad pad;
  pad.connected = ReadBool(value["connected"], "\"connected\"");
  pad.stick = ReadPair(value["stick"], "stick");
  pad.dpad = ReadPair(value["dpad"], "dpad");
  // Each axis is bounded by itself, so a corner such as [1, 1] passes although its length is above
  // 1.
  if (std::fabs(pad.stick.x) > 1 || std::fabs(pad.stick.y) > 1 || std::fabs(pad.dpad.x) > 1 ||
      std::fabs(pad.dpad.y) > 1)
    throw LineError{"the pad's stick and dpad lie in [-1, 1]"};
  constexpr size_t kButtons = static_cast<size_t>(eg::GamepadButton::Count);
  pad.held = ReadFlags<kButtons>(value["held"], "\"held\"");
  pad.pressedThisFrame = ReadFlags<kButtons>(value["pressed"], "\"pressed\"");
  return pad;
}

ReplayLine ReadFrameLine(const Json& line) {
  ReplayLine out;
  out.frame = ReadWhole(line["frame"], 0, kMaxReplayFrame, "\"frame\"");
  std::string_view kind;
  // Runs on after the first match, so that a line naming two kinds is refused rather than read as
  // whichever stands first in the table.
  for (const auto& [name, k] : kFrameKinds) {
    if (!line.contains(name)) continue;
    if (!kind.empty())
      throw LineError{"has both \"" + std::string(kind) + "\" and \"" + std::string(name) + "\""};
    kind = name;
    out.kind = k;
  }
  // An end line has no Kind: `out` leaves with the default Dt and 0 seconds, and the caller must
  // look for "end" itself before storing it. With a kind beside it, "end" skips this branch and
  // fails below as an unexpected field.
  if (kind.empty() && line.contains("end")) {
    OnlyFields(line, {"frame", "end"});
    if (line["end"] != true) throw LineError{"\"end\" must be true"};
    return out;
  }
  if (kind.empty()) throw LineError{"says nothing about its frame"};
  // Just these three kinds accept "down". A key line must have it, checked in its case below,
  // while a pixel or pointer line may omit it and then only moves the pointer.
  const bool takesDown = out.kind == ReplayLine::Kind::Key || out.kind == ReplayLine::Kind::Pixel ||
                         out.kind == ReplayLine::Kind::Pointer;
  if (takesDown)
    OnlyFields(line, {"frame", kind, "down"});
  else
    OnlyFields(line, {"frame", kind});
  out.hasDown = line.contains("down");
  if (out.hasDown) out.down = ReadBool(line["down"], "\"down\"");

  const Json& value = line[std::string(kind)];
  switch (out.kind) {
    case ReplayLine::Kind::Dt:
      // Json(...).dump() writes the limit in its short form, 0.1, where std::to_string would give
      // 0.100000.
      if (!IsFiniteNumber(value) || value.get<double>() < 0 ||
          value.get<double>() > kMaxFrameSeconds)
        throw LineError{"\"dt\" must be seconds from 0 to the longest frame, " +
                        Json(kMaxFrameSeconds).dump()};
      out.dt = value.get<double>();
      break;
    case ReplayLine::Kind::Realtime:
      if (!IsFiniteNumber(value) || value.get<double>() < 0 || value.get<double>() > kMaxRealtime)
        throw LineError{"\"realtime\" must be seconds from 0 to " + Json(kMaxRealtime).dump()};
      // Shares the dt field with Dt lines; the kind tells which clock the number belongs to.
      out.dt = value.get<double>();
      break;
    case ReplayLine::Kind::Size:
      out.size = ReadSize(value);
      break;
    case ReplayLine::Kind::Key: {
      const auto key =
          value.is_string() ? ScriptKeyFromName(value.get<std::string>()) : std::nullopt;
      if (!key) throw LineError{"unknown key " + value.dump()};
      if (!out.hasDown) throw LineError{"needs \"down\": true or false"};
      out.key = *key;
      break;
    }
    case ReplayLine::Kind::Pixel:
    case ReplayLine::Kind::Pointer:
      out.point = ReadPair(value, std::string(kind).c_str());
      break;
    case ReplayLine::Kind::Touches:
      out.touches = ReadTouches(value);
      break;
    case ReplayLine::Kind::Pad:
      out.pad = ReadPad(value);
      break;
    case ReplayLine::Kind::Keyboard:
      // The value itself goes into `down`, and hasDown stays false, since this line has no "down"
      // field.
      out.down = ReadBool(value, "\"keyboard\"");
      break;
    case ReplayLine::Kind::Text:
    case ReplayLine::Kind::State:
      if (!value.is_string()) throw LineError{"\"" + std::string(kind) + "\" must be a string"};
      out.text = value.get<std::string>();
      break;
  }
  return out;
}

}  // namespace

std::string_view TouchPhaseName(eg::TouchPhase phase) {
  return kPhaseNames[static_cast<size_t>(phase)];
}

eg::Result<Replay> ReadReplay(std::string_view text) {
  Replay replay;
  bool headerRead = false;
  bool ended = false;
  // Lies below the lowest frame, 0, so the first frame line passes the order check, and a replay
  // with a header alone ends up with -1 + 1 = 0 frames.
  long lastFrame = -1;
  // The --script lines keep their places, so the script's reader names the file's lines.
  std::string scriptText;
  int scriptLines = 0;
  // Returns nothing to accept a line, or the message that refuses it. It carries its state across
  // calls in the locals above, so the lines must arrive in file order.
  const auto read = [&](std::string_view raw, int number) -> std::optional<std::string> {
    // A run killed mid-write leaves its last line cut short: what came before still plays.
    const bool cut = raw.data() + raw.size() == text.data() + text.size();
    try {
      // With exceptions turned off, broken JSON gives a discarded value, which then takes the same
      // LineError path as the other faults.
      const Json line = Json::parse(raw, nullptr, false);
      if (line.is_discarded()) throw LineError{"not JSON"};
      if (!line.is_object()) throw LineError{"must be a JSON object"};
      if (!headerRead) {
        replay.header = ReadHeader(line);
        headerRead = true;
        return std::nullopt;
      }
      if (ended) throw LineError{"comes after the end line"};
      if (line.contains("at")) {
        if (line.contains("frame")) throw LineError{"has both \"at\" and \"frame\""};
        scriptText.append(static_cast<size_t>(number - 1 - scriptLines), '\n');
        scriptText.append(raw).push_back('\n');
        scriptLines = number;
        return std::nullopt;
      }
      if (!line.contains("frame")) throw LineError{"needs \"frame\" (or \"at\", as a script)"};
      ReplayLine frameLine = ReadFrameLine(line);
      frameLine.line = number;
      // Equal frames are fine, as one frame may have several lines. ReplayPlayer depends on this
      // order: it reads from its current line only while the frame number matches, and would stall
      // at a line for a frame already past.
      if (frameLine.frame < lastFrame)
        throw LineError{"frame " + std::to_string(frameLine.frame) + " comes after frame " +
                        std::to_string(lastFrame)};
      lastFrame = frameLine.frame;
      if (line.contains("end")) {
        ended = true;
        // Frames count from 0, so an end line at frame 120 means that 0 to 119 were stepped and
        // the count is 120. It returns before the push, so the end line never reaches
        // replay.lines.
        replay.frames = frameLine.frame;
        return std::nullopt;
      }
      if (frameLine.kind == ReplayLine::Kind::Dt && !replay.lines.empty() &&
          replay.lines.back().frame == frameLine.frame &&
          replay.lines.back().kind == ReplayLine::Kind::Dt)
        throw LineError{"a second \"dt\" for frame " + std::to_string(frameLine.frame)};
      replay.lines.push_back(std::move(frameLine));
    } catch (const LineError& e) {
      // Forgives whatever fault the unterminated last line has, not just broken JSON. The header
      // is the exception: without it there is nothing to play, so its own message is reported.
      if (cut && headerRead) return std::nullopt;
      return e.message;
    }
    return std::nullopt;
  };
  if (auto fault = JsonLinesFile::ForEachLine(text, read)) return eg::Error{*fault};
  // Reached when the text held no line to read, such as an empty file; a bad first line has
  // already been reported above.
  if (!headerRead) return eg::Error{"line 1: the first line must be the replay's header"};
  auto script = ReadInputScript(scriptText);
  if (!script) return eg::Error{script.error()};
  replay.script = std::move(script.value());
  replay.complete = ended;
  // Without an end line the last frame named counts as stepped: if that is frame 41, the replay
  // has 42 frames. Script lines don't count here, as they carry no frame.
  if (!ended) replay.frames = lastFrame + 1;
  return replay;
}
