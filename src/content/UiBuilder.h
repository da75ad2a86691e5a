#pragma once
// Small builders the screen content shares: rectangles, pictures, labels and buttons on the
// 1280 x 720 reference canvas, and button callbacks that reach the screen controller.

#include <functional>
#include <string>

#include "engine/Math.h"

namespace eg {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace eg
class UIController;

namespace content {

// The game's text colours.
inline constexpr eg::Color kWhite{1, 1, 1, 1};
inline constexpr eg::Color kGold{1, 0.8f, 0.25f, 1};
inline constexpr eg::Color kRed{1, 0.3f, 0.25f, 1};
inline constexpr eg::Color kInkText{0.1f, 0.08f, 0.14f, 1};

class UiBuilder {
 public:
  /// Positions and sizes below are in canvas units (1280 x 720 reference); every object is
  /// made in the parent's scene and owned by it. The builder keeps nothing.
  explicit UiBuilder(eg::Scene& scene) : scene_(scene) {}

  /// A rectangle under `parent`, anchored at `anchor` (both corners) at `pos`, of `size`.
  eg::GameObject& Rect(eg::GameObject& parent, std::string name, eg::Vector2 anchor,
                       eg::Vector2 pos, eg::Vector2 size);
  /// A rectangle that fills its parent.
  eg::GameObject& Stretch(eg::GameObject& parent, std::string name);
  /// A UI element's object ("UIE - <name>") filling the canvas, with its coming and going.
  eg::GameObject& Element(eg::GameObject& canvas, const std::string& name, bool active);
  /// A picture that lets the pointer through.
  eg::Image& Picture(eg::GameObject& parent, std::string name, const std::string& sprite,
                     eg::Vector2 pos, eg::Vector2 size, eg::Vector2 anchor = {0.5f, 0.5f});
  /// A plain colour rectangle filling `parent`; `blocks` makes it swallow the pointer.
  eg::Image& Shade(eg::GameObject& parent, std::string name, eg::Color color, bool blocks);
  /// A text of `fontSize` (canvas units) in a box 12 × fontSize wide and 1.4 × fontSize
  /// high.
  eg::Text& Label(eg::GameObject& parent, std::string name, const std::string& text,
                  eg::Vector2 pos, float fontSize, eg::Color color = kWhite,
                  eg::Vector2 anchor = {0.5f, 0.5f});
  /// A button on `sprite` with an optional icon as its first child ("Icon", 0.6 of the
  /// button's height). No listener: the caller adds it.
  eg::Button& Press(eg::GameObject& parent, std::string name, const std::string& sprite,
                    const std::string& icon, eg::Vector2 pos, eg::Vector2 size);
  /// A wide gold button with a caption in ink ("Caption", 0.42 of the height).
  eg::Button& Captioned(eg::GameObject& parent, std::string name, const std::string& caption,
                        eg::Vector2 pos, eg::Vector2 size = {256, 80});

 private:
  eg::Scene& scene_;
};

/// A click callback that runs `handler` on the live screen controller at click time; nothing
/// when there is none, so buttons may outlive it.
std::function<void()> Handler(void (UIController::*handler)());

}  // namespace content
