/*
 * Records input as held states plus edges that last one frame. The setters raise an edge only when
 * the state really changes, so repeated reports are harmless; BeginFrame must run before a frame's
 * reports, or it wipes their edges.
 */
#include "engine/Input.h"

#include <algorithm>

namespace eg {
namespace {

// Must follow the order of Key: both lookups use the position as the enum value.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "LeftArrow", "RightArrow", "UpArrow",    "DownArrow",  "W",           "A",
    "S",         "D",          "Space",      "J",          "Escape",      "F11",
    "Enter",     "SecondUp",   "SecondDown", "SecondLeft", "SecondRight", "SecondFire"};

}  // namespace

void Input::SetKey(Key key, bool held) {
  if (key == Key::Count) return;
  uint8_t& k = keys_[Index(key)];
  bool was = k & kHeld;
  if (held == was) return;
  // Edges accumulate: a press and release within one frame goes 0, 3, 6, so down and up both read
  // true while held reads false.
  k = static_cast<uint8_t>(held ? (k | kHeld | kDown) : ((k & ~kHeld) | kUp));
}

void Input::SetButton(GamepadButton b, bool held) {
  if (b == GamepadButton::Count) return;
  if (held && !gamepad.held[Index(b)]) gamepad.pressedThisFrame[Index(b)] = true;
  gamepad.held[Index(b)] = held;
}

void Input::BeginFrame() {
  for (uint8_t& k : keys_) k &= kHeld;
  gamepad.pressedThisFrame.fill(false);
  pointer.pressedThisFrame = false;
  pointer.releasedThisFrame = false;
  text.clear();
  // Ended touches must go before the loop below overwrites their phase, or they would stay
  // forever.
  std::erase_if(touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches) t.phase = TouchPhase::Stationary;
}

void Input::PointerDown(Vector2 position) {
  pointer.position = position;
  if (pointer.down) return;
  pointer.down = true;
  pointer.pressedThisFrame = true;
}

void Input::PointerMove(Vector2 position) {
  pointer.position = position;
}

void Input::PointerUp() {
  if (!pointer.down) return;
  pointer.down = false;
  pointer.releasedThisFrame = true;
}

std::optional<Key> Input::KeyFromName(std::string_view name) {
  auto it = std::find(kKeyNames.begin(), kKeyNames.end(), name);
  if (it == kKeyNames.end()) return std::nullopt;
  return static_cast<Key>(it - kKeyNames.begin());
}

std::string_view Input::KeyName(Key key) {
  return key == Key::Count ? std::string_view{} : kKeyNames[Index(key)];
}

}  // namespace eg
