/*
 * Builds UI objects in layers: Rect and Stretch each make a child with a RectTransform, and the
 * other builders add images, texts or buttons on top of those two. Captioned is made from Press
 * and Label, so a change to either also shows in captioned buttons. Handler stands apart and turns
 * a controller method into a callback for the buttons.
 */
#include "content/UiBuilder.h"

#include "content/ContentKit.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "screens/UIController.h"

namespace content {

eg::GameObject& UiBuilder::Rect(eg::GameObject& parent, std::string name, eg::Vector2 anchor,
                                eg::Vector2 pos, eg::Vector2 size) {
  eg::GameObject& go = Child(parent, std::move(name));
  auto& r = go.AddComponent<eg::RectTransform>();
  // Both anchors sit on one point, so the size delta below is the whole size of the rectangle.
  r.SetAnchors(anchor, anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return go;
}

eg::GameObject& UiBuilder::Stretch(eg::GameObject& parent, std::string name) {
  eg::GameObject& go = Child(parent, std::move(name));
  auto& r = go.AddComponent<eg::RectTransform>();
  // The anchors span the whole parent, so the zero size delta adds nothing to the parent's own
  // size.
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
  return go;
}

eg::GameObject& UiBuilder::Element(eg::GameObject& canvas, const std::string& name, bool active) {
  eg::GameObject& go = Stretch(canvas, "UIE - " + name);
  go.SetActive(active);
  return go;
}

eg::Image& UiBuilder::Picture(eg::GameObject& parent, std::string name, const std::string& sprite,
                              eg::Vector2 pos, eg::Vector2 size, eg::Vector2 anchor) {
  auto& image = Rect(parent, std::move(name), anchor, pos, size).AddComponent<eg::Image>(sprite);
  // Press lays such a picture over its button as the icon; letting the pointer through leaves it
  // to the button's own image.
  image.raycastTarget = false;
  return image;
}

eg::Image& UiBuilder::Shade(eg::GameObject& parent, std::string name, eg::Color color,
                            bool blocks) {
  auto& image = Stretch(parent, std::move(name)).AddComponent<eg::Image>("");
  image.color = color;
  image.raycastTarget = blocks;
  return image;
}

eg::Text& UiBuilder::Label(eg::GameObject& parent, std::string name, const std::string& text,
                           eg::Vector2 pos, float fontSize, eg::Color color, eg::Vector2 anchor) {
  // A font size of 20 gives a box of 240 x 28.
  auto& label = Rect(parent, std::move(name), anchor, pos, {fontSize * 12, fontSize * 1.4f})
                    .AddComponent<eg::Text>(text, fontSize);
  label.color = color;
  return label;
}

eg::Button& UiBuilder::Press(eg::GameObject& parent, std::string name, const std::string& sprite,
                             const std::string& icon, eg::Vector2 pos, eg::Vector2 size) {
  eg::GameObject& go = Rect(parent, std::move(name), {0.5f, 0.5f}, pos, size);
  auto& image = go.AddComponent<eg::Image>(sprite);
  auto& button = go.AddComponent<eg::Button>();
  button.targetGraphic = image;
  // The icon is square and follows the height alone: a 256 x 80 button gets one of 48 x 48.
  if (!icon.empty()) Picture(go, "Icon", icon, {0, 0}, {size.y * 0.6f, size.y * 0.6f});
  return button;
}

eg::Button& UiBuilder::Captioned(eg::GameObject& parent, std::string name,
                                 const std::string& caption, eg::Vector2 pos, eg::Vector2 size) {
  eg::Button& button = Press(parent, std::move(name), "ui_button", "", pos, size);
  eg::Text& text =
      Label(button.gameObject(), "Caption", caption, {0, size.y * 0.06f}, size.y * 0.42f, kInkText);
  // Label sized its box from the font, which for a 256 x 80 button means 33.6 * 12 = 403.2 wide,
  // more than the button. This cuts it to 256 x 48.
  text.rectTransform()->SetSizeDelta({size.x, size.y * 0.6f});
  return button;
}

std::function<void()> Handler(void (UIController::*handler)()) {
  // Captures only the method pointer and reads `instance` on each call, so the same callback
  // follows a change of controller.
  return [handler] {
    if (UIController::instance) (UIController::instance->*handler)();
  };
}

}  // namespace content
