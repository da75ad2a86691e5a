/*
 * Turns key presses into focus moves and clicks on buttons. Step reads the keys; on an arrow or a
 * confirm it gathers the buttons a pointer could reach, then either lets Move pick one by position
 * or clicks the focused one through the event system. One raycast test, Reaches, decides the
 * candidates, an explicit Focus and whether an idle focus survives, so the three agree.
 */
#include "engine/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"

namespace eg {
namespace {

// Off the direction's axis counts double, so the focus keeps to rows and columns.
constexpr float kAcrossWeight = 2;

Vector2 CentreOf(const Component& c) {
  const auto* rect = c.gameObject().GetComponent<RectTransform>();
  return rect ? rect->CanvasRect().center() : Vector2{};
}

// Reading order: rows from the top (a row is a few units high), then from the left.
bool ReadsFirst(const auto& a, const auto& b) {
  constexpr float kRow = 8;
  // With centres at y 100 and 95 the gap of 5 is within one row, so x decides; at 100 and 90 the
  // higher one comes first.
  if (std::fabs(a.centre.y - b.centre.y) > kRow) return a.centre.y > b.centre.y;
  return a.centre.x < b.centre.x;
}

}  // namespace

Button* UiFocus::focused() const {
  return focused_.Get();
}

// Does not check that the button can be reached; callers do that first. Taking the button already
// focused writes no second record.
void UiFocus::Take(Button* button) {
  if (!button || button == focused_.Get()) return;
  focused_ = button;
  scene_.trace.Record("ui.focus", {{"widget", button->gameObject().name}});
}

bool UiFocus::CanTake(Button& button) const {
  return !steering_ && button.isActiveAndEnabled() && button.IsInteractable() &&
         Reaches(button, CentreOf(button));
}

bool UiFocus::Focus(Button* button) {
  if (!button || !CanTake(*button)) return false;
  Take(button);
  return true;
}

bool UiFocus::Reaches(Button& button, Vector2 canvasPoint) const {
  // No pointer lands off the screen, where buttons wait before they come in.
  const Vector2 half = Canvas::SizeFor(scene_.screen) * 0.5f;
  if (std::fabs(canvasPoint.x) > half.x || std::fabs(canvasPoint.y) > half.y) return false;
  // Stays null when nothing there handles a press, and is another component when something covers
  // the button; both fail the comparison.
  Component* owner = nullptr;
  events_.HandlerAt(Canvas::CanvasToScreen(scene_.screen, canvasPoint), &owner);
  return owner == &button;
}

std::vector<UiFocus::Candidate> UiFocus::Reachable() const {
  std::vector<Candidate> out;
  if (steering_) return out;
  std::vector<Graphic*> graphics;
  for (Canvas* canvas : Canvas::RootCanvases(scene_)) {
    canvas->Refresh();
    graphics.clear();
    canvas->CollectGraphics(graphics);
    for (Graphic* g : graphics) {
      // Looks only on the graphic's own object, so a graphic on a child does not bring in its
      // parent's button.
      auto* button = g->gameObject().GetComponent<Button>();
      if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
      if (std::any_of(out.begin(), out.end(),
                      [&](const Candidate& c) { return c.button == button; }))
        continue;
      const Vector2 centre = CentreOf(*button);
      if (Reaches(*button, centre)) out.push_back({button, centre});
    }
  }
  return out;
}

std::vector<Button*> UiFocus::Candidates() const {
  std::vector<Button*> out;
  for (const Candidate& c : Reachable()) out.push_back(c.button);
  return out;
}

void UiFocus::Move(const std::vector<Candidate>& candidates, Vector2 direction) {
  auto current = std::find_if(candidates.begin(), candidates.end(),
                              [&](const Candidate& c) { return c.button == focused_.Get(); });
  // Without a focused button in the list the direction is ignored. The list must not be empty,
  // since the result of min_element is dereferenced; Step returns earlier in that case.
  if (current == candidates.end()) {
    Take(std::min_element(candidates.begin(), candidates.end(),
                          [](const Candidate& a, const Candidate& b) { return ReadsFirst(a, b); })
             ->button);
    return;
  }
  const Candidate* best = nullptr;
  float bestScore = 0;
  for (const Candidate& c : candidates) {
    const Vector2 d = c.centre - current->centre;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along < 1) continue;  // not that way
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // The lowest score wins. Going right, a button 100 straight across scores 100, while one 40
    // across and 40 up scores 40 + 2 × 40 = 120 and loses, although it is closer.
    const float score = along + kAcrossWeight * across;
    if (!best || score < bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  if (best) Take(best->button);
}

void UiFocus::Step() {
  if (steering_) {
    focused_ = {};
    skipArrows_ = false;
    return;
  }
  const Input& in = scene_.input;
  Vector2 direction;
  if (!skipArrows_) {
    // Later tests overwrite earlier ones: Up and Right in the same frame move right.
    if (in.GetKeyDown(Key::UpArrow)) direction = {0, 1};
    if (in.GetKeyDown(Key::DownArrow)) direction = {0, -1};
    if (in.GetKeyDown(Key::LeftArrow)) direction = {-1, 0};
    if (in.GetKeyDown(Key::RightArrow)) direction = {1, 0};
  }
  skipArrows_ = false;
  const bool confirm = in.GetKeyDown(Key::Enter) || in.GetButtonDown(GamepadButton::A);
  const bool moving = direction != Vector2{};
  if (!moving && !confirm) {
    // Keep the focus only where a key could still press it.
    if (focused_ && !CanTake(*focused_)) focused_ = {};
    return;
  }
  const std::vector<Candidate> candidates = Reachable();
  const bool held = std::any_of(candidates.begin(), candidates.end(),
                                [&](const Candidate& c) { return c.button == focused_.Get(); });
  if (!held) focused_ = {};
  if (candidates.empty()) return;
  // An arrow wins over a confirm in the same frame, and a confirm without a focus only sets one;
  // clicking takes another press.
  if (moving || !held) {
    Move(candidates, moving ? direction : Vector2{});
    return;
  }
  events_.ClickAt(CentreOf(*focused_));
}

}  // namespace eg
