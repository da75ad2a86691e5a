#include "app/ScriptPlayer.h"

#include <cmath>
#include <string>

#include "app/WidgetNames.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace {

// The unscaled clock is a sum of frame lengths; an input is due when the clock reaches it up
// to that sum's rounding.
constexpr double kDueSlack = 1e-6;

const eg::RectTransform* RectOf(const eg::Scene& scene, const std::string& name) {
  eg::GameObject* widget = FindWidget(scene, name);
  return widget ? widget->GetComponent<eg::RectTransform>() : nullptr;
}

}  // namespace

void ScriptPlayer::BeforeFrame(eg::Scene& scene) {
  if (stickTarget_) {
    scene.input.PointerMove(eg::Canvas::CanvasToScreen(scene.screen, *stickTarget_));
    stickTarget_.reset();
  }
  while (next_ < inputs_.size() && inputs_[next_].at <= scene.time.unscaledTime + kDueSlack) {
    const Step step = Apply(inputs_[next_], scene);
    if (step != Step::Retry) ++next_;
    if (step != Step::Next) return;
  }
}

ScriptPlayer::Step ScriptPlayer::Apply(const ScriptInput& in, eg::Scene& scene) {
  eg::Input& input = scene.input;
  switch (in.kind) {
    case ScriptInput::Kind::Key:
      input.SetKey(in.key, in.down);
      return Step::Next;
    case ScriptInput::Kind::Pointer:
      input.PointerMove(eg::Canvas::CanvasToScreen(scene.screen, in.point));
      if (in.hasDown && in.down) input.PointerDown(input.pointer.position);
      if (in.hasDown && !in.down) input.PointerUp();
      stickHeld_ = false;
      return Step::Next;
    case ScriptInput::Kind::Joystick:
      if (in.player == 2) {
        SecondStick(in.point, input);
        return Step::Next;
      }
      return Stick(in, scene);
    case ScriptInput::Kind::Click:
      // One pointer: a held one is let go in a frame of its own, or the UI would see a second
      // press without the first one's release.
      if (input.pointer.down) {
        input.PointerUp();
        stickHeld_ = false;
        return Step::Retry;
      }
      Click(in, scene);
      return Step::Stop;
  }
  return Step::Next;
}

void ScriptPlayer::SecondStick(eg::Vector2 at, eg::Input& input) {
  // The second gamepad's stick steers along its stronger axis, as a pad's does.
  const bool vertical = std::fabs(at.y) >= std::fabs(at.x);
  input.SetKey(eg::Key::SecondUp, vertical && at.y > 0);
  input.SetKey(eg::Key::SecondDown, vertical && at.y < 0);
  input.SetKey(eg::Key::SecondLeft, !vertical && at.x < 0);
  input.SetKey(eg::Key::SecondRight, !vertical && at.x > 0);
}

void ScriptPlayer::Click(const ScriptInput& in, eg::Scene& scene) {
  const eg::RectTransform* rect = RectOf(scene, in.widget);
  if (!rect) {
    ++failures_;
    eg::Warn("Script line " + std::to_string(in.line) + ": no widget named \"" + in.widget +
             "\" to click");
    return;
  }
  const eg::Vector2 centre = rect->CanvasRect().center();
  const eg::Vector2 half = eg::Canvas::SizeFor(scene.screen) * 0.5f;
  if (std::fabs(centre.x) > half.x || std::fabs(centre.y) > half.y) {
    // Parked off the screen (sliding in, or waiting to): no finger can land there.
    scene.trace.Record("input.missed", {{"reason", "off screen"}, {"widget", in.widget}});
    return;
  }
  eg::Input& input = scene.input;
  input.PointerMove(eg::Canvas::CanvasToScreen(scene.screen, centre));
  input.PointerDown(input.pointer.position);
  input.PointerUp();
}

ScriptPlayer::Step ScriptPlayer::Stick(const ScriptInput& in, eg::Scene& scene) {
  eg::Input& input = scene.input;
  if (in.point == eg::Vector2{}) {
    if (stickHeld_) input.PointerUp();
    stickHeld_ = false;
    return Step::Next;
  }
  const eg::RectTransform* rect = RectOf(scene, "moveJoyStick");
  if (!rect) {
    ++failures_;
    eg::Warn("Script line " + std::to_string(in.line) + ": no joystick to steer");
    return Step::Next;
  }
  const eg::Rect area = rect->CanvasRect();
  const eg::Vector2 target =
      area.center() + eg::Vector2{in.point.x * area.width / 2, in.point.y * area.height / 2};
  if (stickHeld_) {
    input.PointerMove(eg::Canvas::CanvasToScreen(scene.screen, target));
    return Step::Next;
  }
  if (input.pointer.down) {
    input.PointerUp();
    return Step::Retry;
  }
  // Pressed at the centre, where the stick surely takes it, then pulled out next frame.
  input.PointerMove(eg::Canvas::CanvasToScreen(scene.screen, area.center()));
  input.PointerDown(input.pointer.position);
  stickHeld_ = true;
  stickTarget_ = target;
  return Step::Stop;
}
