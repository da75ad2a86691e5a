#pragma once
// Timed inputs for --script: JSON Lines, one input a line, each {"at": SECONDS, ...} on the
// unscaled clock since launch, with one of
//   "click": NAME                  press and release at the centre of a widget
//   "key": NAME, "down": BOOL      a key going down or up
//   "pointer": [X, Y], "down": B   the pointer at a canvas point; "down" absent: a move only
//   "joystick": [H, V]             the on-screen stick deflected (each in [-1, 1]); [0, 0] lets go
// "player": 2 on a key or joystick line means the second player's keys (Up, Down, Left, Right
// and Enter to fire) or the second gamepad's stick.
// Reading is a pure function of the text, so it can be fed anything.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Result.h"

/// One timed input of a script.
struct ScriptInput {
  enum class Kind { Click, Key, Pointer, Joystick };

  /// Unscaled seconds since launch.
  double at = 0;
  /// Line of the script it came from, counted from 1.
  int line = 0;
  Kind kind = Kind::Click;
  /// Click: the widget's name, as written.
  std::string widget;
  /// Key: which one.
  eg::Key key = eg::Key::Count;
  /// Key and pointer: held after this input. A pointer input without "down" only moves.
  bool down = false;
  bool hasDown = false;
  /// Pointer: canvas units; joystick: the deflection.
  eg::Vector2 point;
  /// Key and joystick: 1, or 2 for the second player's keys and gamepad.
  int player = 1;
};

/// The key names a script may use: "Escape", "Enter", "Space", "Up", "Down", "Left", "Right",
/// and every name Input::KeyFromName knows ("LeftArrow", "W", ...). For `player` 2: the
/// arrows ("Up" or "UpArrow", ...) and "Enter" (fire) of the second player's set.
[[nodiscard]] std::optional<eg::Key> ScriptKeyFromName(std::string_view name, int player = 1);

/// Reads a whole script. Blank lines are skipped. The inputs come back ordered by time, lines
/// of one time in their written order. A malformed line, one beyond the bounds of
/// JsonLinesFile, a time past the longest run or a "level:N" that names no level button gives
/// an error naming its line's number.
[[nodiscard]] eg::Result<std::vector<ScriptInput>> ReadInputScript(std::string_view text);
