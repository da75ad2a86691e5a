/*
 * Writes a run as JSON Lines: a header, then for each frame only what changed in its timing,
 * screen size and input. Header comes first, each frame then goes through BeforeInput, BeforeFrame
 * and AfterFrame in that order, and Finish closes the file. BeforeInput keeps a copy of the input
 * that BeforeFrame compares with the new one; AfterFrame moves the frame number on and adds a
 * state hash when a new second begins. Lines gather in a buffer until Flush writes them.
 */
#include "app/Recorder.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateHash.h"
#include "engine/JsonText.h"
#include "engine/OutputFile.h"
#include "engine/Scene.h"
#include "engine/Trace.h"

namespace {

using Json = nlohmann::ordered_json;

// The downs and ups that take a control from `start` to `held` with these edges of one frame:
// a tap inside the frame is a down and an up.
std::vector<bool> Steps(bool start, bool held, bool wentDown, bool wentUp) {
  std::vector<bool> steps;
  bool now = start;
  // With both edges the control goes there and back: from up it is down, up; from down it is up,
  // down. now stays at start, so a control that began up and is held at the end gets a third step
  // below.
  if (wentDown && wentUp) {
    steps = {!start, start};
  } else if (wentDown || wentUp) {
    now = wentDown;
    steps = {now};
  }
  // Also covers a state that changed without an edge. Whenever there are steps, the last one
  // equals held.
  if (now != held) steps.push_back(held);
  return steps;
}

Json Pair(eg::Vector2 v) {
  return Json::array({v.x, v.y});
}

bool SameTouches(const std::vector<eg::Input::Touch>& a, const std::vector<eg::Input::Touch>& b) {
  // The order counts as well: the same touches listed in another order are a change.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].position != b[i].position || a[i].phase != b[i].phase)
      return false;
  return true;
}

bool SamePad(const eg::Input::Gamepad& a, const eg::Input::Gamepad& b) {
  return a.connected == b.connected && a.stick == b.stick && a.dpad == b.dpad && a.held == b.held &&
         a.pressedThisFrame == b.pressedThisFrame;
}

}  // namespace

Recorder::Recorder(const std::filesystem::path& file, RoomCheck room) : room_(std::move(room)) {
  file_ = eg::OpenOutputFile(file);
}

Recorder::~Recorder() {
  // Finish sets file_ to null, so the file is not closed twice. Lines still in the buffer are
  // written by Finish, not here.
  if (file_) std::fclose(file_);
}

std::string Recorder::HeaderLine(const ReplayHeader& header) {
  Json settings = Json::object();
  for (const eg::SettingsTable::Entry& entry : header.settings)
    settings[entry.key] = eg::Trace::ValueJson(entry.value);
  Json start = {{"settings", settings}};
  // Optional parts are left out when absent, not written as null.
  if (header.level) start["level"] = *header.level;
  start["autoplay"] = header.autoplay;
  start["campaign"] = header.campaign;
  if (header.players) start["players"] = *header.players;
  if (header.profile)
    start["profile"] = {{"player", header.profile->playerId}, {"name", header.profile->name}};
  if (!header.scores.empty()) {
    // scores refers into start, and ordered_json keeps its members in a vector, so adding another
    // key to start while scores is in use could leave it dangling.
    Json& scores = start["scores"] = Json::array();
    for (const GameServicesStore::StoredScore& s : header.scores)
      scores.push_back({{"board", s.board},
                        {"player", s.playerId},
                        {"name", s.name},
                        {"score", s.score},
                        {"seq", s.seq}});
  }
  const Json line = {{"replay", kReplayFormat},
                     {"version", header.version},
                     {"seed", header.seed},
                     {"size", {header.size.width, header.size.height}},
                     {"start", start}};
  return eg::JsonText(line);
}

void Recorder::Header(const ReplayHeader& header) {
  // Remembered so that BeforeFrame writes a size line only once the screen differs from the
  // header's.
  screen_ = header.size;
  Add(HeaderLine(header));
  Flush();
}

void Recorder::BeforeInput(const eg::Input& input) {
  start_ = input;
  // Runs on the copy, so the caller's input is left as it was.
  start_.BeginFrame();
}

void Recorder::Add(std::string line) {
  buffer_ += line;
  buffer_ += '\n';
}

void Recorder::BeforeFrame(const eg::Scene& scene, double seconds) {
  const Json frame = frame_;
  // The comparison is exact and a line is written only on a change, so a steady step gives one
  // "dt" line that holds until the next.
  if (!lastSeconds_ || *lastSeconds_ != seconds)
    Add(eg::JsonText(Json{{"frame", frame}, {"dt", seconds}}));
  lastSeconds_ = seconds;
  // A window's stall counts on the real clock beyond the frame's capped seconds.
  if (scene.time.realtimeSinceStartup != realtime_)
    Add(eg::JsonText(Json{{"frame", frame}, {"realtime", scene.time.realtimeSinceStartup}}));
  if (scene.screen.width != screen_.width || scene.screen.height != screen_.height) {
    screen_ = scene.screen;
    Add(eg::JsonText(Json{{"frame", frame}, {"size", {screen_.width, screen_.height}}}));
  }
  RecordInput(scene.input);
}

void Recorder::RecordInput(const eg::Input& now) {
  const Json frame = frame_;
  // Keys are visited in enum order, so presses within one frame are recorded in that order and not
  // in the order they were made.
  for (size_t k = 0; k < static_cast<size_t>(eg::Key::Count); ++k) {
    const auto key = static_cast<eg::Key>(k);
    for (bool down :
         Steps(start_.GetKey(key), now.GetKey(key), now.GetKeyDown(key), now.GetKeyUp(key)))
      Add(eg::JsonText(Json{{"frame", frame}, {"key", eg::Input::KeyName(key)}, {"down", down}}));
  }
  const eg::Input::Pointer& p = now.pointer;
  const std::vector<bool> presses =
      Steps(start_.pointer.down, p.down, p.pressedThisFrame, p.releasedThisFrame);
  // Each step carries the pointer's final position of the frame, the only one the input holds.
  for (bool down : presses)
    Add(eg::JsonText(Json{{"frame", frame}, {"pixel", Pair(p.position)}, {"down", down}}));
  // Needed only without a press, because a press line already carries the position.
  if (presses.empty() && p.position != start_.pointer.position)
    Add(eg::JsonText(Json{{"frame", frame}, {"pixel", Pair(p.position)}}));
  // The whole list is written on a change, so an empty array tells that the last touch is gone.
  if (!SameTouches(now.touches, start_.touches)) {
    Json touches = Json::array();
    for (const eg::Input::Touch& t : now.touches)
      touches.push_back({t.id, t.position.x, t.position.y, TouchPhaseName(t.phase)});
    Add(eg::JsonText(Json{{"frame", frame}, {"touches", touches}}));
  }
  if (!SamePad(now.gamepad, start_.gamepad)) {
    const eg::Input::Gamepad& g = now.gamepad;
    Add(eg::JsonText(Json{{"frame", frame},
                          {"pad",
                           {{"connected", g.connected},
                            {"stick", Pair(g.stick)},
                            {"dpad", Pair(g.dpad)},
                            {"held", g.held},
                            {"pressed", g.pressedThisFrame}}}}));
  }
  if (now.keyboard != start_.keyboard)
    Add(eg::JsonText(Json{{"frame", frame}, {"keyboard", now.keyboard}}));
  // Not compared with the start: the same text typed in two frames is two inputs and gives two
  // lines.
  if (!now.text.empty()) Add(eg::JsonText(Json{{"frame", frame}, {"text", now.text}}));
}

void Recorder::AfterFrame(const eg::Scene& scene) {
  const double before = clock_;
  clock_ = scene.time.unscaledTime;
  realtime_ = scene.time.realtimeSinceStartup;
  // Going from 1.98 to 2.01 crosses a whole second and writes a hash; 2.01 to 2.03 does not. A
  // jump over several seconds still gives one line.
  if (std::floor(clock_) > std::floor(before)) {
    Add(eg::JsonText(Json{{"frame", frame_}, {"state", StateHash(scene)}}));
    Flush();
  }
  // Moved on last, so the hash above bears the number of the frame just run.
  ++frame_;
}

void Recorder::Flush() {
  if (buffer_.empty() || !ok() || stopped_) return;
  // The check gets the bytes already written and those about to be added, and is asked before
  // anything is written. A refusal is final, so the file ends with the last block that fitted
  // whole.
  if (room_ && !room_(written_, buffer_.size())) {
    stopped_ = true;
    return;
  }
  const bool wrote = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
  // fflush hands the block to the system at once, so it does not wait in the stdio buffer; it is
  // skipped after a short write.
  failed_ = !wrote || std::fflush(file_) != 0;
  written_ += buffer_.size();
  buffer_.clear();
}

bool Recorder::Finish() {
  if (!file_) return false;
  Add(eg::JsonText(Json{{"frame", frame_}, {"end", true}}));
  Flush();
  // fclose can still report a failed write, so its result counts too.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  // A recording stopped for want of room is not a failure here; only failed_ is.
  return !failed_;
}
