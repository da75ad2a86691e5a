#pragma once
// Turns SDL events into the scene's Input: keyboard, mouse, touch and one gamepad.
//
// Besides the keys and the gamepad state as they are, the game's controls are folded into the
// keys the game reads: the arrows are also held by W A S D, the D-pad and the left stick (past
// its dead zone, along its stronger axis); Space also by J and the gamepad's A; Escape also by
// Start. The second player's keys are the arrows alone and the second gamepad (D-pad and
// stick), and Enter, Right Ctrl or that gamepad's A to fire. The
// mouse's left button is the primary pointer while no finger is down; with touch, the first finger
// is. Positions are drawable pixels with the origin at the bottom-left.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace eg::sdl {

class SdlInput {
 public:
  /// Stick deflection (0 to 1) below which the stick counts as centred.
  static constexpr float kStickDeadZone = 0.25f;

  SdlInput() = default;
  /// Closes the gamepad it opened.
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// The window in points (mouse units) and its drawable area in pixels; set before the
  /// frame's events and on every resize.
  void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  /// Starts a frame of input: clears the last frame's edges and ends the touches that began
  /// and lifted within the last frame (they were reported as begun first).
  void BeginFrame(eg::Input& input);
  /// Applies one event; events of other kinds are ignored.
  void Handle(const SDL_Event& event, eg::Input& input);

  /// The stick with the dead zone taken out: 0 inside it, then rising from 0 at its edge to
  /// full deflection, never longer than 1.
  [[nodiscard]] static eg::Vector2 ApplyDeadZone(eg::Vector2 stick);

 private:
  // Physical controls that feed the game's keys.
  enum Source : uint8_t {
    kArrowUp,
    kArrowDown,
    kArrowLeft,
    kArrowRight,
    kKeyW,
    kKeyA,
    kKeyS,
    kKeyD,
    kSpace,
    kKeyJ,
    kEscape,
    kF11,
    kEnter,
    kRightCtrl,
    kPadA,
    kPadStart,
    kPadUp,
    kPadDown,
    kPadLeft,
    kPadRight,
    kPad2A,
    kPad2Up,
    kPad2Down,
    kPad2Left,
    kPad2Right,
    kSourceCount
  };

  void HandleKey(int scancode, bool down, eg::Input& input);
  /// Backspace and Enter go into the typed text, with their repeats.
  static void TypeEditKey(int scancode, eg::Input& input);
  void HandleFinger(uint32_t type, int64_t finger, float x, float y, eg::Input& input);
  /// A button of the first gamepad, or of the second when `second`.
  void HandlePadButton(int button, bool down, bool second, eg::Input& input);
  void OpenGamepad(int deviceIndex, eg::Input& input);
  void CloseGamepad(eg::Input& input);
  /// The second gamepad, player 2's: it feeds only the second player's keys (and Start pauses).
  void OpenSecondGamepad(int deviceIndex, eg::Input& input);
  void CloseSecondGamepad(eg::Input& input);
  void ReleaseAll(eg::Input& input);
  /// Writes the folded keys and the gamepad state from the sources.
  void Apply(eg::Input& input) const;
  [[nodiscard]] eg::Vector2 FromWindow(float x, float y) const;

  std::array<bool, kSourceCount> held_{};
  eg::Vector2 rawStick_;
  _SDL_GameController* pad_ = nullptr;
  int32_t padId_ = -1;
  eg::Vector2 rawStick2_;
  _SDL_GameController* pad2_ = nullptr;
  int32_t pad2Id_ = -1;
  float pointsToPixelsX_ = 1, pointsToPixelsY_ = 1;
  int pixelWidth_ = 1280, pixelHeight_ = 720;
  std::map<int64_t, int> fingers_;  // SDL finger -> touch id
  int nextTouchId_ = 0;
  int64_t primaryFinger_ = -1;
  bool hasPrimaryFinger_ = false;
  std::vector<int> endNextFrame_;  // touches that began and lifted in one frame
};

}  // namespace eg::sdl
