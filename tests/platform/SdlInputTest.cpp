// SDL events as the scene's input: the folded game keys, the pointer from mouse and touch, and
// the gamepad. Events are made by hand, so no device is needed.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Input.h"
#include "platform/sdl/SdlInput.h"

using eg::Key;
using eg::Vector2;

namespace {

// The event starts zeroed and carries a scancode but no key symbol, so the mapping under test has
// to work from the key's physical position.
SDL_Event KeyEvent(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

// The `which` field stays 0, which marks a real mouse; a test that wants SDL's copy of a touch
// sets it afterwards. Positions are in window points.
SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// mouse's points.
SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Axis(SDL_GameControllerAxis axis, int16_t value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<uint8_t>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<uint8_t>(button);
  return e;
}

// A window of 640 x 360 points drawn at 1280 x 720 pixels, as on a high-density screen.
class SdlInputTest : public testing::Test {
 protected:
  // Both axes scale by 2 here, so a handler that mixes up points and pixels gives visibly wrong
  // positions.
  void SetUp() override { sdl.SetGeometry(640, 360, 1280, 720); }
  void Send(const SDL_Event& e) { sdl.Handle(e, input); }
  // Starts a new frame: held keys stay held, while the marks for "went down this frame" are
  // dropped and a postponed touch release comes through.
  void NextFrame() { sdl.BeginFrame(input); }

  eg::sdl::SdlInput sdl;
  eg::Input input;
};

TEST_F(SdlInputTest, LetterKeysAndThePadFoldIntoTheGameKeys) {
  Send(KeyEvent(SDL_SCANCODE_W, true));
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKey(Key::UpArrow));
  EXPECT_TRUE(input.GetKeyDown(Key::UpArrow));

  NextFrame();
  Send(KeyEvent(SDL_SCANCODE_UP, true));
  // Two physical keys feed UpArrow. Releasing W must leave it held through the arrow, and since it
  // never came up, the second press does not count as a new one.
  Send(KeyEvent(SDL_SCANCODE_W, false));
  EXPECT_TRUE(input.GetKey(Key::UpArrow)) << "the arrow still holds it";
  EXPECT_FALSE(input.GetKeyDown(Key::UpArrow));
  EXPECT_FALSE(input.GetKey(Key::W));

  Send(KeyEvent(SDL_SCANCODE_J, true));
  EXPECT_TRUE(input.GetKey(Key::Space));
  EXPECT_TRUE(input.GetKey(Key::J));

  Send(PadButton(SDL_CONTROLLER_BUTTON_START, true));
  EXPECT_TRUE(input.GetKey(Key::Escape));
  EXPECT_TRUE(input.GetButtonDown(eg::GamepadButton::Start));
  Send(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  EXPECT_TRUE(input.GetKey(Key::LeftArrow));
  EXPECT_EQ(input.gamepad.dpad, Vector2(-1, 0));

  // Losing focus must release what the keyboard and the pad hold, as no key-up events are sent
  // here for any of them.
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focusLost);
  for (Key k : {Key::UpArrow, Key::LeftArrow, Key::Space, Key::J, Key::Escape})
    EXPECT_FALSE(input.GetKey(k)) << eg::Input::KeyName(k);
}

TEST_F(SdlInputTest, StickSteersAlongItsStrongerAxisPastTheDeadZone) {
  // -6000 / 32768 is a deflection of about 0.18, which must read as exactly zero and press no key.
  Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -6000));  // up a little: inside the dead zone
  EXPECT_FALSE(input.GetKey(Key::UpArrow));
  EXPECT_EQ(input.gamepad.stick, Vector2(0, 0));

  Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // SDL's y points down
  EXPECT_TRUE(input.GetKey(Key::UpArrow));
  EXPECT_FLOAT_EQ(input.gamepad.stick.y, 1);

  Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  // X is fully right at 1 and y is up by 16000 / 32768, about 0.49. The stronger axis wins, so the
  // UpArrow held since the previous stick event has to be let go. The raw vector is about 1.11
  // long, which is why the length is checked against 1.
  Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -16000));
  EXPECT_TRUE(input.GetKey(Key::RightArrow));
  EXPECT_FALSE(input.GetKey(Key::UpArrow));
  EXPECT_LE(input.gamepad.stick.magnitude(), 1.0001f);

  Send(PadButton(SDL_CONTROLLER_BUTTON_A, true));
  EXPECT_TRUE(input.GetKey(Key::Space));
  EXPECT_TRUE(input.GetButton(eg::GamepadButton::A));

  // Just past the dead zone the deflection starts from 0, not with a jump.
  EXPECT_NEAR(eg::sdl::SdlInput::ApplyDeadZone({0, eg::sdl::SdlInput::kStickDeadZone + 0.01f}).y,
              0.0133f, 1e-3f);
}

TEST_F(SdlInputTest, MouseIsThePointerInDrawablePixelsFromTheBottom) {
  // Doubling gives 200, 120 from the top; measured from the bottom of 720 pixels that is y = 600.
  Send(MouseButton(true, 100, 60));
  EXPECT_TRUE(input.pointer.down);
  EXPECT_TRUE(input.pointer.pressedThisFrame);
  EXPECT_EQ(input.pointer.position, Vector2(200, 600));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 320;
  move.motion.y = 180;
  Send(move);
  EXPECT_EQ(input.pointer.position, Vector2(640, 360));

  SDL_Event fromTouch = MouseButton(false, 0, 0);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: ignored
  Send(fromTouch);
  EXPECT_TRUE(input.pointer.down);
  Send(MouseButton(false, 320, 180));
  EXPECT_FALSE(input.pointer.down);
  EXPECT_TRUE(input.pointer.releasedThisFrame);
}

TEST_F(SdlInputTest, FirstFingerIsThePointerAndATapIsSeenWhole) {
  // Press and release arrive within one frame. The pointer reports both at once, but a touch has
  // one phase per frame, so its Ended waits for the next frame and a quick tap is not lost. The
  // position is 0.25 * 1280 = 320 and 720 - 0.25 * 720 = 540.
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  Send(Finger(SDL_FINGERUP, 7, 0.25f, 0.25f));
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, eg::TouchPhase::Began) << "the press first";
  EXPECT_EQ(input.touches[0].position, Vector2(320, 540));
  EXPECT_TRUE(input.pointer.pressedThisFrame);
  EXPECT_TRUE(input.pointer.releasedThisFrame);
  NextFrame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, eg::TouchPhase::Ended) << "then the release";
  NextFrame();
  EXPECT_TRUE(input.touches.empty());

  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  Send(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
  EXPECT_EQ(input.touches.size(), 2u);
  EXPECT_EQ(input.pointer.position, Vector2(640, 360)) << "only the first finger moves it";
  NextFrame();
  // Finger 2 moved in the previous frame and sends nothing in this one, so its phase must fall
  // back to Stationary.
  Send(Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f));
  EXPECT_EQ(input.touches[0].phase, eg::TouchPhase::Moved);
  EXPECT_EQ(input.touches[1].phase, eg::TouchPhase::Stationary);
  EXPECT_NE(input.touches[0].id, input.touches[1].id);
  Send(Finger(SDL_FINGERUP, 1, 0.6f, 0.5f));
  EXPECT_FALSE(input.pointer.down);
  Send(MouseButton(true, 10, 10));
  EXPECT_TRUE(input.pointer.down) << "with finger 1 gone the mouse may press again";
}

TEST_F(SdlInputTest, WithMultiTouchOffOnlyOneFingerIsReported) {
  // The second finger's whole life is dropped, including its release, which must not lift the
  // pointer that finger 1 still holds.
  input.multiTouchEnabled = false;
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
  Send(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
  Send(Finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].position, Vector2(640, 360));
  EXPECT_TRUE(input.pointer.down);
}

// Two gamepads (SDL's virtual ones, so no device is needed): the first is player 1's and
// steers the folded keys, the second feeds only the second player's keys and fire.
TEST(SdlInputPads, TheSecondGamepadIsPlayerTwos) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(first, 0) << SDL_GetError();
  ASSERT_GE(second, 0) << SDL_GetError();
  const SDL_JoystickID firstId = SDL_JoystickGetDeviceInstanceID(first);
  const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
  {
    eg::sdl::SdlInput sdl;
    eg::Input input;
    const auto pump = [&] {
      input.BeginFrame();
      SDL_GameControllerUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e)) sdl.Handle(e, input);
    };
    const auto press = [&](SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
      SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(pad), button, down ? 1 : 0);
      pump();
    };
    pump();  // both arrive
    ASSERT_TRUE(input.gamepad.connected);

    press(secondId, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_TRUE(input.GetKey(Key::SecondUp));
    EXPECT_FALSE(input.GetKey(Key::UpArrow)) << "the second pad is not player 1's";
    press(secondId, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.GetKeyDown(Key::SecondFire));
    EXPECT_FALSE(input.GetKey(Key::Space));
    SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(secondId), SDL_CONTROLLER_AXIS_LEFTX,
                               32767);
    pump();
    EXPECT_TRUE(input.GetKey(Key::SecondRight));

    press(firstId, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_TRUE(input.GetKey(Key::LeftArrow));
    EXPECT_FALSE(input.GetKey(Key::SecondLeft));
    press(firstId, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.GetKey(Key::Space));

    // Unplugged, the second pad lets go of what it held.
    SDL_JoystickDetachVirtual(second);
    pump();
    EXPECT_FALSE(input.GetKey(Key::SecondUp));
    EXPECT_FALSE(input.GetKey(Key::SecondFire));
    EXPECT_FALSE(input.GetKey(Key::SecondRight));
    EXPECT_TRUE(input.GetKey(Key::LeftArrow)) << "the first pad is still held";
  }
  SDL_JoystickDetachVirtual(first);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
