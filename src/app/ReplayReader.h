#pragma once
// A recorded game (--record, --replay): JSON Lines. The first line is the header
//   {"replay": 1, "version": V, "seed": N, "size": [W, H], "start": {...}}
// with the settings the run began from ("settings": the stored values, "level", "autoplay",
// "campaign", "players") and what the game services' file held: "profile" {"player", "name"}
// and "scores" [{"board", "player", "name", "score", "seq"}, ...]. Every other line is either a
// --script line ({"at": ...}, played as a script plays it) or happens on a frame, counted from 0,
// as the game saw it:
//   {"frame": F, "dt": S}                  the frame steps S seconds, and so do the next ones
//   {"frame": F, "realtime": S}            the real clock, stalls included, before the frame
//   {"frame": F, "size": [W, H]}           the screen in pixels from this frame on
//   {"frame": F, "key": NAME, "down": B}   a key going down or up (the script's key names)
//   {"frame": F, "pixel": [X, Y], "down": B}
//                                          the primary pointer at a screen pixel (bottom-left
//                                          origin); without "down" it only moves
//   {"frame": F, "pointer": [X, Y], "down": B}   the same at a canvas point, as a script writes it
//   {"frame": F, "touches": [[ID, X, Y, PHASE], ...]}   the fingers as the frame sees them
//   {"frame": F, "pad": {"connected": B, "stick": [X, Y], "dpad": [X, Y], "held": [A, START],
//                        "pressed": [A, START]}}        the gamepad as the frame sees it
//   {"frame": F, "text": T}                what was typed in the frame
//   {"frame": F, "keyboard": B}            whether a keyboard is at hand, from this frame on
//   {"frame": F, "state": H}               the game's state hash after the frame
//   {"frame": F, "end": true}              the run stopped before frame F
// Frames never go back. Reading is a pure function of the text, so it can be fed anything.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/InputScript.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Result.h"
#include "engine/Screen.h"
#include "engine/SettingsTable.h"
#include "services/GameServicesStore.h"

/// The first line: what the recorded run began from.
struct ReplayHeader {
  std::string version;
  uint32_t seed = 1;
  eg::Screen size;
  /// The stored settings the run read at start.
  std::vector<eg::SettingsTable::Entry> settings;
  std::optional<int> level;
  bool autoplay = false;
  bool campaign = false;
  std::optional<int> players;
  /// The game services' profile and every board's entries the run found; the player ids stand
  /// for the stored ones, which tell when a profile was made.
  std::optional<GameServicesStore::Profile> profile;
  std::vector<GameServicesStore::StoredScore> scores;
};

/// One line that happens on a frame.
struct ReplayLine {
  enum class Kind { Dt, Realtime, Size, Key, Pixel, Pointer, Touches, Pad, Text, Keyboard, State };

  long frame = 0;
  /// Line of the file, counted from 1.
  int line = 0;
  Kind kind = Kind::Dt;
  /// Dt: the frame's seconds; realtime: the real clock's.
  double dt = 0;
  eg::Screen size;
  eg::Key key = eg::Key::Count;
  /// Key, pixel and pointer: held after this line; pixel and pointer without "down" only move.
  /// Keyboard: whether one is at hand.
  bool down = false;
  bool hasDown = false;
  /// Pixel: screen pixels; pointer: canvas units.
  eg::Vector2 point;
  std::vector<eg::Input::Touch> touches;
  eg::Input::Gamepad pad;
  /// Text: what was typed; state: the hash.
  std::string text;
};

struct Replay {
  ReplayHeader header;
  /// In file order, so in frame order.
  std::vector<ReplayLine> lines;
  /// The --script lines, ordered as a script orders them.
  std::vector<ScriptInput> script;
  /// Frames the recorded run stepped: the end line's frame, else one past the last frame named.
  long frames = 0;
  /// Whether the file ended with its end line (a killed run's file has none).
  bool complete = false;
};

/// The header's "replay" value this build reads and writes.
inline constexpr int kReplayFormat = 2;
/// Bounds of a frame's seconds, the windowed loop's own: a stall steps at most kMaxFrameSeconds.
inline constexpr double kMaxFrameSeconds = 0.1;
/// The latest real clock a replay may set: ten times the longest run.
inline constexpr double kMaxRealtime = 1e7;
/// The highest frame a replay may name (a week at 60 frames a second, far beyond any session).
inline constexpr long kMaxReplayFrame = 60L * 60 * 60 * 24 * 7;

/// Reads a whole replay. Blank lines are skipped; a last line cut short (no line break) by a
/// killed run is dropped. A malformed line gives an error naming its number.
[[nodiscard]] eg::Result<Replay> ReadReplay(std::string_view text);

/// "touches" phases by name: "began", "moved", "stationary", "ended", "canceled".
[[nodiscard]] std::string_view TouchPhaseName(eg::TouchPhase phase);
