// Arbitrary bytes as a --replay file: the reader must answer with a replay or an error that
// names a line, and what it accepts must keep its promises (frames in order and within their
// bounds, frame times within the loop's, the frame count past every line); nothing may crash,
// leak or read out of bounds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ReplayReader.h"

namespace {

bool Keeps(const ReplayLine& line) {
  if (line.frame < 0 || line.frame > kMaxReplayFrame || line.line < 2) return false;
  switch (line.kind) {
    case ReplayLine::Kind::Dt:
      return std::isfinite(line.dt) && line.dt >= 0 && line.dt <= kMaxFrameSeconds;
    case ReplayLine::Kind::Realtime:
      return std::isfinite(line.dt) && line.dt >= 0 && line.dt <= kMaxRealtime;
    case ReplayLine::Kind::Size:
      return line.size.width >= 1 && line.size.height >= 1;
    case ReplayLine::Kind::Key:
      return line.key != eg::Key::Count && line.hasDown;
    case ReplayLine::Kind::Pixel:
    case ReplayLine::Kind::Pointer:
      return std::isfinite(line.point.x) && std::isfinite(line.point.y);
    case ReplayLine::Kind::Touches:
      for (const eg::Input::Touch& t : line.touches)
        if (!std::isfinite(t.position.x) || !std::isfinite(t.position.y) || t.id < 0) return false;
      return true;
    case ReplayLine::Kind::Pad:
      return std::fabs(line.pad.stick.x) <= 1 && std::fabs(line.pad.stick.y) <= 1;
    case ReplayLine::Kind::Text:
    case ReplayLine::Kind::Keyboard:
    case ReplayLine::Kind::State:
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eg::Result<Replay> replay = ReadReplay(text);
  if (!replay) {
    if (!replay.error().starts_with("line ")) __builtin_trap();  // errors name their line
    return 0;
  }
  const Replay& r = replay.value();
  long last = 0;
  int lastLine = 1;
  for (const ReplayLine& line : r.lines) {
    if (!Keeps(line) || line.frame < last || line.line <= lastLine) __builtin_trap();
    last = line.frame;
    lastLine = line.line;
  }
  if (!r.lines.empty() && r.frames < last + (r.complete ? 0 : 1)) __builtin_trap();
  double at = 0;
  for (const ScriptInput& in : r.script) {
    if (!std::isfinite(in.at) || in.at < at) __builtin_trap();
    at = in.at;
  }
  return 0;
}
