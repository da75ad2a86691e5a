/*
 * Remembers which physical controls are down and derives the game's input from them. Key, button
 * and stick events change only the held table or a raw stick, and Apply then rewrites the folded
 * keys and the pad state from all of them, so two controls feeding one key do not release each
 * other. Mouse and finger events go straight to the input instead, their positions turned into
 * pixels counted from the bottom-left. The geometry has to be set before such events arrive, and a
 * frame has to begin before its events, because that step also ends touches held over from the
 * last one.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace eg::sdl {

namespace {

using eg::Key;

/// Axis value of SDL (−32768 to 32767) as −1 to 1.
float Axis(int16_t value) {
  // -32768 / 32767 falls just short of -1 on the far side, so the clamp is what keeps the range
  // symmetric.
  return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

/// The way a stick (its dead zone taken out) points: up, down, left, right. It steers along
/// its stronger axis only: a tank moves in four directions.
struct StickWay {
  bool up, down, left, right;
};
// Ties go to the vertical axis: (0.5, 0.5) points up only. A centred stick counts as vertical too,
// but both strict comparisons then fail and no way is set.
StickWay WayOf(eg::Vector2 stick) {
  const bool vertical = std::abs(stick.y) >= std::abs(stick.x);
  return {vertical && stick.y > 0, vertical && stick.y < 0, !vertical && stick.x < 0,
          !vertical && stick.x > 0};
}

/// The instance id of the joystick at `deviceIndex`, or -1.
int32_t InstanceAt(int deviceIndex) {
  // A device index shifts as pads come and go, while an instance id stays with a pad as long as it
  // is attached, so pads are compared by id.
  return SDL_JoystickGetDeviceInstanceID(deviceIndex);
}

}  // namespace

SdlInput::~SdlInput() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (pad2_) SDL_GameControllerClose(pad2_);
}

// Mouse positions come in points, which may be larger than pixels: a window 640 points wide with
// 1280 pixels gives a factor of 2. A size of zero becomes one pixel or a factor of 1, so nothing
// here divides by zero.
void SdlInput::SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  pointsToPixelsX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / windowWidth : 1.0f;
  pointsToPixelsY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / windowHeight : 1.0f;
}

// With 720 pixel rows and a factor of 2, a mouse y of 100 becomes 720 - 200 = 520.
eg::Vector2 SdlInput::FromWindow(float x, float y) const {
  return {x * pointsToPixelsX_, static_cast<float>(pixelHeight_) - y * pointsToPixelsY_};
}

// Changes only the stick's length, so its direction survives: (0.625, 0) becomes (0.625 - 0.25) /
// 0.75 = 0.5 along x. The early return also keeps a zero length out of the division, and the cap
// matters on diagonals, where the raw length can exceed 1.
eg::Vector2 SdlInput::ApplyDeadZone(eg::Vector2 stick) {
  const float m = stick.magnitude();
  if (m <= kStickDeadZone) return {};
  const float scaled = std::min((m - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
  return stick * (scaled / m);
}

void SdlInput::BeginFrame(eg::Input& input) {
  input.BeginFrame();
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
  input.keyboard = true;  // a desktop window: there is a keyboard to press Enter on
#endif
  // Set after input.BeginFrame, so that call cannot undo the phase. An id whose touch has left the
  // list matches nothing.
  for (int id : endNextFrame_)
    for (eg::Input::Touch& t : input.touches)
      if (t.id == id) t.phase = eg::TouchPhase::Ended;
  endNextFrame_.clear();
}

// SDL's text events carry neither of these keys, so they are added to the text as control
// characters.
void SdlInput::TypeEditKey(int scancode, eg::Input& input) {
  if (scancode == SDL_SCANCODE_BACKSPACE) input.text += '\b';
  if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) input.text += '\n';
}

void SdlInput::Handle(const SDL_Event& e, eg::Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A repeat is no new press for the game, but it does count as typing: holding Backspace goes
      // on deleting.
      if (!e.key.repeat) HandleKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, input);
      if (e.type == SDL_KEYDOWN) TypeEditKey(e.key.keysym.scancode, input);
      break;
    case SDL_TEXTINPUT:
      input.text += e.text.text;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches drive the pointer themselves; SDL's copies of them as mouse clicks would
      // press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
          hasPrimaryFinger_)
        break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input.PointerDown(
            FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      } else {
        input.PointerUp();
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !hasPrimaryFinger_)
        input.PointerMove(
            FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Finger positions are fractions of the window, not points, so they do not go through
      // FromWindow.
      HandleFinger(e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, input);
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is a device index; in the removal, axis and button events it
      // is an instance id.
      const int32_t id = InstanceAt(e.cdevice.which);
      // The id checks keep one pad from being opened for both players. A pad whose id cannot be
      // told may become the first but not the second, since it could be the first one again.
      if (!pad_ && (id < 0 || id != pad2Id_))
        OpenGamepad(e.cdevice.which, input);
      else if (pad_ && !pad2_ && id >= 0 && id != padId_)
        OpenSecondGamepad(e.cdevice.which, input);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad2_ && e.cdevice.which == pad2Id_) CloseSecondGamepad(input);
      if (pad_ && e.cdevice.which == padId_) {
        // Leaves pad_ null, which the loop below relies on: it runs until a pad opens and passes
        // over those that fail to.
        CloseGamepad(input);
        // Another pad still attached takes over; player 2's stays theirs.
        for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
          if (SDL_IsGameController(i) && InstanceAt(i) != pad2Id_) OpenGamepad(i, input);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const bool second = pad2_ && e.caxis.which == pad2Id_;
      // With a first pad open, events of a pad that belongs to neither player are dropped. Without
      // one the id is not compared, and the event feeds the first player's state.
      if (!second && pad_ && e.caxis.which != padId_) break;
      // An event carries a single axis, so the other keeps its last value until its own event
      // comes. Axes other than the left stick's change nothing.
      eg::Vector2& stick = second ? rawStick2_ : rawStick_;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = Axis(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -Axis(e.caxis.value);  // y up
      Apply(input);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool second = pad2_ && e.cbutton.which == pad2Id_;
      if (!second && pad_ && e.cbutton.which != padId_) break;
      HandlePadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, second, input);
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus never reach us.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(input);
      break;
    default:
      break;
  }
}

// Keys without a source of their own return before Apply and leave the input as it was.
void SdlInput::HandleKey(int scancode, bool down, eg::Input& input) {
  Source source;
  switch (scancode) {
    case SDL_SCANCODE_UP:
      source = kArrowUp;
      break;
    case SDL_SCANCODE_DOWN:
      source = kArrowDown;
      break;
    case SDL_SCANCODE_LEFT:
      source = kArrowLeft;
      break;
    case SDL_SCANCODE_RIGHT:
      source = kArrowRight;
      break;
    // Scancodes name key positions, so W A S D sit under the same fingers on every layout.
    case SDL_SCANCODE_W:
      source = kKeyW;
      break;
    case SDL_SCANCODE_A:
      source = kKeyA;
      break;
    case SDL_SCANCODE_S:
      source = kKeyS;
      break;
    case SDL_SCANCODE_D:
      source = kKeyD;
      break;
    case SDL_SCANCODE_SPACE:
      source = kSpace;
      break;
    case SDL_SCANCODE_J:
      source = kKeyJ;
      break;
    case SDL_SCANCODE_ESCAPE:
      source = kEscape;
      break;
    case SDL_SCANCODE_F11:
      source = kF11;
      break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      source = kEnter;
      break;
    case SDL_SCANCODE_RCTRL:
      source = kRightCtrl;
      break;
    default:
      return;
  }
  // Only this source changes: letting go of W while the up arrow is down leaves UpArrow held.
  held_[source] = down;
  Apply(input);
}

// Follows each finger from landing to lifting under a touch id of our own. SDL's y grows downward,
// so on 1280 x 720 a finger at (0.25, 0.25) is at pixel (320, 540).
void SdlInput::HandleFinger(uint32_t type, int64_t finger, float x, float y, eg::Input& input) {
  const eg::Vector2 at{x * static_cast<float>(pixelWidth_),
                       (1 - y) * static_cast<float>(pixelHeight_)};
  if (type == SDL_FINGERDOWN) {
    // A finger refused here gets no entry in fingers_, and so its later moves and its lift are
    // ignored as well.
    if (fingers_.count(finger) || (!input.multiTouchEnabled && !fingers_.empty())) return;
    const int id = nextTouchId_++;
    fingers_[finger] = id;
    input.touches.push_back({id, at, eg::TouchPhase::Began});
    // Only a finger that lands alone takes the pointer. If the first lifts while a second stays
    // down, no finger is primary until all are up and a new one lands.
    if (!hasPrimaryFinger_ && fingers_.size() == 1) {
      hasPrimaryFinger_ = true;
      primaryFinger_ = finger;
      input.PointerDown(at);
    }
    return;
  }
  auto known = fingers_.find(finger);
  if (known == fingers_.end()) return;  // a finger we chose not to report
  // The touch may be gone from the list while the finger is still known; the pointer is then still
  // moved and released.
  auto touch = std::find_if(input.touches.begin(), input.touches.end(),
                            [&](const eg::Input::Touch& t) { return t.id == known->second; });
  const bool primary = hasPrimaryFinger_ && finger == primaryFinger_;
  if (type == SDL_FINGERMOTION) {
    if (touch != input.touches.end()) {
      touch->position = at;
      // A touch that began in this frame stays Began even if it moves, or the press would go
      // unseen.
      if (touch->phase != eg::TouchPhase::Began) touch->phase = eg::TouchPhase::Moved;
    }
    if (primary) input.PointerMove(at);
    return;
  }
  // Lifted.
  if (touch != input.touches.end()) {
    touch->position = at;
    if (touch->phase == eg::TouchPhase::Began) {
      endNextFrame_.push_back(touch->id);  // the UI must see the press before the release
    } else {
      touch->phase = eg::TouchPhase::Ended;
    }
  }
  fingers_.erase(known);
  if (primary) {
    // The pointer goes to the place of the lift first, so the release counts there and not at the
    // last reported move.
    input.PointerMove(at);
    input.PointerUp();
    hasPrimaryFinger_ = false;
  }
}

// Each direction and A has a source for either pad, so one player's release leaves the other's
// button held.
void SdlInput::HandlePadButton(int button, bool down, bool second, eg::Input& input) {
  Source source;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      source = second ? kPad2A : kPadA;
      break;
    case SDL_CONTROLLER_BUTTON_START:
      source = kPadStart;  // either pad pauses
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      source = second ? kPad2Up : kPadUp;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      source = second ? kPad2Down : kPadDown;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      source = second ? kPad2Left : kPadLeft;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      source = second ? kPad2Right : kPadRight;
      break;
    default:
      return;
  }
  held_[source] = down;
  Apply(input);
}

void SdlInput::OpenGamepad(int deviceIndex, eg::Input& input) {
  // When this fails pad_ stays null, so the next pad that is added gets its chance.
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad_) {
    eg::Warn(std::string("Gamepad: ") + SDL_GetError());
    return;
  }
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
  input.gamepad.connected = true;
  const char* name = SDL_GameControllerName(pad_);
  eg::Log(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

// The pad's stick and sources are cleared before Apply runs, which releases whatever was held at
// the moment of unplugging. Sources of the keyboard and of the second pad are not touched.
void SdlInput::CloseGamepad(eg::Input& input) {
  SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  padId_ = -1;
  input.gamepad.connected = false;
  rawStick_ = {};
  for (Source s : {kPadA, kPadStart, kPadUp, kPadDown, kPadLeft, kPadRight}) held_[s] = false;
  Apply(input);
  eg::Log("Gamepad disconnected");
}

// Leaves input.gamepad alone, as that describes the first pad only.
void SdlInput::OpenSecondGamepad(int deviceIndex, eg::Input& input) {
  pad2_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad2_) {
    eg::Warn(std::string("Gamepad 2: ") + SDL_GetError());
    return;
  }
  pad2Id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad2_));
  const char* name = SDL_GameControllerName(pad2_);
  eg::Log(std::string("Gamepad 2 connected: ") + (name ? name : "unnamed"));
  Apply(input);
}

// Clears the second pad's stick and sources before Apply, so player 2 does not go on driving or
// firing after the pad is gone.
void SdlInput::CloseSecondGamepad(eg::Input& input) {
  SDL_GameControllerClose(pad2_);
  pad2_ = nullptr;
  pad2Id_ = -1;
  rawStick2_ = {};
  for (Source s : {kPad2A, kPad2Up, kPad2Down, kPad2Left, kPad2Right}) held_[s] = false;
  Apply(input);
  eg::Log("Gamepad 2 disconnected");
}

void SdlInput::ReleaseAll(eg::Input& input) {
  held_.fill(false);
  rawStick_ = {};
  rawStick2_ = {};
  Apply(input);
  // A pointer held by a finger is left alone: the finger's own lift ends it.
  if (!hasPrimaryFinger_) input.PointerUp();
}

// Computes every key from the sources as they stand, whichever event led here, so calling it once
// too often gives the same state again.
void SdlInput::Apply(eg::Input& input) const {
  const eg::Vector2 stick = ApplyDeadZone(rawStick_);
  const StickWay way = WayOf(stick);
  input.SetKey(Key::UpArrow, held_[kArrowUp] || held_[kKeyW] || held_[kPadUp] || way.up);
  input.SetKey(Key::DownArrow, held_[kArrowDown] || held_[kKeyS] || held_[kPadDown] || way.down);
  input.SetKey(Key::LeftArrow, held_[kArrowLeft] || held_[kKeyA] || held_[kPadLeft] || way.left);
  input.SetKey(Key::RightArrow,
               held_[kArrowRight] || held_[kKeyD] || held_[kPadRight] || way.right);
  input.SetKey(Key::W, held_[kKeyW]);
  input.SetKey(Key::A, held_[kKeyA]);
  input.SetKey(Key::S, held_[kKeyS]);
  input.SetKey(Key::D, held_[kKeyD]);
  input.SetKey(Key::Space, held_[kSpace] || held_[kKeyJ] || held_[kPadA]);
  input.SetKey(Key::J, held_[kKeyJ]);
  input.SetKey(Key::Escape, held_[kEscape] || held_[kPadStart]);
  input.SetKey(Key::F11, held_[kF11]);
  input.SetKey(Key::Enter, held_[kEnter]);
  // The second player's set: the arrows without W A S D and the second pad; fire on Enter,
  // Right Ctrl or that pad's A.
  const StickWay second = WayOf(ApplyDeadZone(rawStick2_));
  // An arrow key holds both players' direction, UpArrow and SecondUp, while W holds UpArrow and W
  // but not SecondUp.
  input.SetKey(Key::SecondUp, held_[kArrowUp] || held_[kPad2Up] || second.up);
  input.SetKey(Key::SecondDown, held_[kArrowDown] || held_[kPad2Down] || second.down);
  input.SetKey(Key::SecondLeft, held_[kArrowLeft] || held_[kPad2Left] || second.left);
  input.SetKey(Key::SecondRight, held_[kArrowRight] || held_[kPad2Right] || second.right);
  input.SetKey(Key::SecondFire, held_[kEnter] || held_[kRightCtrl] || held_[kPad2A]);

  eg::Input::Gamepad& pad = input.gamepad;
  pad.stick = stick;
  // The flags subtract as 0 and 1, so opposite directions held together cancel: 1 - 1 = 0.
  pad.dpad = {static_cast<float>(held_[kPadRight] - held_[kPadLeft]),
              static_cast<float>(held_[kPadUp] - held_[kPadDown])};
  input.SetButton(eg::GamepadButton::A, held_[kPadA]);
  input.SetButton(eg::GamepadButton::Start, held_[kPadStart]);
}

}  // namespace eg::sdl
