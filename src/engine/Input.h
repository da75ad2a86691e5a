#pragma once
// What the player does with keys, pointer, touches and gamepad, as one frame sees it. The
// platform backend fills it before each Scene::Frame (calling BeginFrame first); tests fill it
// directly. Positions are screen pixels with the origin at the bottom-left corner and y up
// (the backend flips the window's y).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eg {

/// The keys the game reads.
enum class Key : uint8_t {
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  W,
  A,
  S,
  D,
  Space,
  J,
  Escape,
  F11,
  Enter,
  /// The second player's controls: the arrows alone (not W A S D) and the second gamepad;
  /// fire is Enter, Right Ctrl or the second gamepad's A.
  SecondUp,
  SecondDown,
  SecondLeft,
  SecondRight,
  SecondFire,
  Count  // not a key
};

/// Gamepad buttons the game reads.
enum class GamepadButton : uint8_t { A, Start, Count };

/// The life of one touch, as reported in the frame it is in.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Input {
  /// The primary pointer: the first touch, or the left mouse button.
  struct Pointer {
    /// Held now.
    bool down = false;
    /// Screen pixels, bottom-left origin.
    Vector2 position;
    /// Went down during this frame.
    bool pressedThisFrame = false;
    /// Went up during this frame (a tap inside one frame has both flags set and down false).
    bool releasedThisFrame = false;
  };

  /// One finger on the screen.
  struct Touch {
    /// Stable for the life of the touch.
    int id = 0;
    /// Screen pixels, bottom-left origin.
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
  };

  /// The gamepad, when one is connected.
  struct Gamepad {
    bool connected = false;
    /// Left stick, each axis in [-1, 1], up positive.
    Vector2 stick;
    /// The direction pad, each axis -1, 0 or 1, up positive.
    Vector2 dpad;
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> held{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> pressedThisFrame{};
  };

  Pointer pointer;
  /// Every finger down or lifted this frame, in the order they touched.
  std::vector<Touch> touches;
  /// When false only the first touch counts: the backend reports one, the UI serves one.
  bool multiTouchEnabled = true;
  /// A keyboard is at hand (a desktop window); set by the backend.
  bool keyboard = false;
  Gamepad gamepad;
  /// What was typed during this frame (UTF-8), for text fields: Backspace comes as '\b' and
  /// Enter as '\n', held keys repeating as the platform repeats them.
  std::string text;

  /// Held now.
  [[nodiscard]] bool GetKey(Key key) const { return keys_[Index(key)] & kHeld; }
  /// Went down during this frame.
  [[nodiscard]] bool GetKeyDown(Key key) const { return keys_[Index(key)] & kDown; }
  /// Went up during this frame.
  [[nodiscard]] bool GetKeyUp(Key key) const { return keys_[Index(key)] & kUp; }
  /// Records a key going down or up; a change sets the frame's edge.
  void SetKey(Key key, bool held);
  [[nodiscard]] bool GetButton(GamepadButton b) const { return gamepad.held[Index(b)]; }
  [[nodiscard]] bool GetButtonDown(GamepadButton b) const {
    return gamepad.pressedThisFrame[Index(b)];
  }
  /// Records a gamepad button going down or up.
  void SetButton(GamepadButton b, bool held);

  /// Starts a new frame of input: clears the this-frame edges of keys, buttons and pointer,
  /// drops touches that ended and marks the others stationary.
  void BeginFrame();

  // The primary pointer as a mouse would move it; for the backend and tests.
  /// Press at `position` (screen pixels).
  void PointerDown(Vector2 position);
  /// Move while held or hovering.
  void PointerMove(Vector2 position);
  /// Release where it is.
  void PointerUp();

  /// "Space", "LeftArrow", "W", ... (the enumerator's name); nullopt for an unknown name.
  [[nodiscard]] static std::optional<Key> KeyFromName(std::string_view name);
  [[nodiscard]] static std::string_view KeyName(Key key);

 private:
  static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
  static constexpr size_t Index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
  std::array<uint8_t, static_cast<size_t>(Key::Count)> keys_{};
};

}  // namespace eg
