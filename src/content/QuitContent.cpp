/*
 * Puts a fading yes/no question together from the builder's widgets, the dim layer first so that
 * the panel lies over it. Both answers go to controller methods, so nothing is decided here.
 */
#include "content/QuitContent.h"

#include "content/UiBuilder.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/UIElement.h"
#include "screens/UIController.h"

namespace content {

void BuildQuitPanel(UiBuilder& ui, eg::GameObject& canvas, UIController& c) {
  eg::GameObject& element = ui.Element(canvas, "QuitUI", false);
  auto& look = element.AddComponent<eg::UIElement>();
  look.show = look.hide = eg::UIElement::Animation::Fade;
  look.showDuration = look.hideDuration = 0.15f;
  ui.Shade(element, "Dim", {0, 0, 0, 0.55f}, true);
  eg::GameObject& panel = ui.Rect(element, "PnQuit", {0.5f, 0.5f}, {0, 0}, {480, 260});
  panel.AddComponent<eg::Image>("ui_panel");
  ui.Label(panel, "Title", "QUIT?", {0, 60}, 44, kGold);
  // The 180-wide buttons at ±105 leave a gap of 30 units between them and 45 to each edge of the
  // 480-wide panel.
  c.btnQuitYes = ui.Captioned(panel, "BtnQuitYes", "YES", {-105, -55}, {180, 70});
  c.btnQuitYes->AddListener(Handler(&UIController::ButtonQuit));
  c.btnQuitNo = ui.Captioned(panel, "BtnQuitNo", "NO", {105, -55}, {180, 70});
  c.btnQuitNo->AddListener(Handler(&UIController::ButtonStayInGame));
}

}  // namespace content
