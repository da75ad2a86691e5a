// Arbitrary bytes as a --script file: the reader must answer with inputs or an error that names
// a line, and what it accepts must keep its promises (in time order, within the longest run,
// fields within their ranges), and a text with a NUL byte is refused; nothing may crash, leak
// or read out of bounds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/InputScript.h"
#include "app/OptionChecks.h"

namespace {

bool Keeps(const ScriptInput& in) {
  if (!std::isfinite(in.at) || in.at < 0 || in.at > OptionChecks::kMaxSeconds || in.line < 1)
    return false;
  switch (in.kind) {
    case ScriptInput::Kind::Click:
      return !in.widget.empty() && !in.widget.starts_with("level:0");
    case ScriptInput::Kind::Key:
      return in.key != eg::Key::Count && in.hasDown;
    case ScriptInput::Kind::Pointer:
      return std::isfinite(in.point.x) && std::isfinite(in.point.y);
    case ScriptInput::Kind::Joystick:
      return std::fabs(in.point.x) <= 1 && std::fabs(in.point.y) <= 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eg::Result<std::vector<ScriptInput>> script = ReadInputScript(text);
  if (script && text.find('\0') != std::string_view::npos) __builtin_trap();  // never accepted
  if (!script) {
    if (!script.error().starts_with("line ")) __builtin_trap();  // errors name their line
    return 0;
  }
  double last = 0;
  for (const ScriptInput& in : script.value()) {
    if (!Keeps(in) || in.at < last) __builtin_trap();
    last = in.at;
  }
  return 0;
}
