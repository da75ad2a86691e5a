/*
 * Drives a scene through a recorded run one frame at a time. The caller runs BeforeFrame, steps
 * the scene by the seconds it returns, then runs AfterFrame. Both walk the lines of frame_
 * starting at next_, but only AfterFrame advances these two, so leaving it out would apply the
 * same frame's lines again.
 */
#include "app/ReplayPlayer.h"

#include "app/StateHash.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"

// The script is moved out of replay_, which works because replay_ is declared before script_ and
// so is initialised first.
ReplayPlayer::ReplayPlayer(Replay replay)
    : replay_(std::move(replay)), script_(std::move(replay_.script)) {}

// Peeks at the coming frame's dt line without applying it; with none, the last dt applied still
// holds.
double ReplayPlayer::NextSeconds() const {
  for (size_t i = next_; i < replay_.lines.size() && replay_.lines[i].frame == frame_; ++i)
    if (replay_.lines[i].kind == ReplayLine::Kind::Dt) return replay_.lines[i].dt;
  return seconds_;
}

double ReplayPlayer::BeforeFrame(eg::Scene& scene) {
  // Has to come first: run after the recorded lines, it would end the edges they set.
  scene.input.BeginFrame();
  const std::vector<ReplayLine>& lines = replay_.lines;
  // State lines belong after the frame; AfterFrame reads them and moves on.
  for (size_t i = next_; i < lines.size() && lines[i].frame == frame_; ++i)
    if (lines[i].kind != ReplayLine::Kind::State) Apply(lines[i], scene);
  script_.BeforeFrame(scene);
  return seconds_;
}

void ReplayPlayer::Apply(const ReplayLine& line, eg::Scene& scene) {
  eg::Input& input = scene.input;
  switch (line.kind) {
    case ReplayLine::Kind::Dt:
      seconds_ = line.dt;
      break;
    case ReplayLine::Kind::Realtime:
      scene.time.realtimeSinceStartup = line.dt;
      break;
    case ReplayLine::Kind::Size:
      scene.screen = line.size;
      break;
    case ReplayLine::Kind::Key:
      input.SetKey(line.key, line.down);
      break;
    case ReplayLine::Kind::Pixel:
    case ReplayLine::Kind::Pointer: {
      // Reads scene.screen as it stands, so a size line earlier in the same frame already counts.
      const eg::Vector2 at = line.kind == ReplayLine::Kind::Pixel
                                 ? line.point
                                 : eg::Canvas::CanvasToScreen(scene.screen, line.point);
      input.PointerMove(at);
      if (line.hasDown && line.down) input.PointerDown(at);
      if (line.hasDown && !line.down) input.PointerUp();
      break;
    }
    case ReplayLine::Kind::Touches:
      input.touches = line.touches;
      break;
    case ReplayLine::Kind::Pad:
      input.gamepad = line.pad;
      break;
    case ReplayLine::Kind::Text:
      input.text = line.text;
      break;
    case ReplayLine::Kind::Keyboard:
      input.keyboard = line.down;
      break;
    case ReplayLine::Kind::State:
      break;
  }
}

bool ReplayPlayer::AfterFrame(const eg::Scene& scene) {
  const std::vector<ReplayLine>& lines = replay_.lines;
  for (; next_ < lines.size() && lines[next_].frame == frame_; ++next_) {
    const ReplayLine& line = lines[next_];
    if (line.kind != ReplayLine::Kind::State) continue;
    const std::string now = StateHash(scene);
    if (now == line.text) continue;
    mismatch_ = true;
    mismatchText_ = "the game's state differs from the recording at frame " +
                    std::to_string(frame_) + " (line " + std::to_string(line.line) + ": recorded " +
                    line.text + ", replayed " + now + ")";
    // next_ and frame_ stay at the differing line; mismatch_ alone makes finished() true.
    return false;
  }
  ++frame_;
  return true;
}
