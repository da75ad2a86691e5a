/*
 * Builds the title screen and the level select as children of one element, and registers a
 * template for each level button. BuildTitle creates the widgets and stores references to those
 * the screen controller animates or toggles later, so most of them start hidden, transparent or
 * small. Button clicks travel back through handlers that look the controller up when pressed.
 * RegisterLevelButtons works apart from this: it stores recipes in the scene and a matching list
 * of records in the level controller.
 */
#include "content/TitleContent.h"

#include <memory>
#include <string>

#include "battlefield/LevelController.h"
#include "battlefield/LevelCount.h"
#include "content/ContentKit.h"
#include "content/UiBuilder.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "screens/IdLevel.h"
#include "screens/LevelPanelLayout.h"
#include "screens/UIController.h"

namespace content {
namespace {

// The level buttons, in canvas units; the page of nine fills the middle of the screen.
constexpr float kLevelButtonSize = 120;

// The controller is not passed in: both animations rely on their default clips and nothing keeps a
// reference to them.
void BuildIntro(UiBuilder& ui, eg::GameObject& start) {
  // A black veil that lifts off the title, and a blast behind the logo.
  eg::Image& veil = ui.Shade(start, "Black_Background", {0, 0, 0, 1}, false);
  auto& lift = veil.gameObject().AddComponent<eg::Animator>();
  auto clip = std::make_shared<eg::AnimationClip>("Lift", 1.2f);
  // Fully black until 0.4 s, then a linear fade over 0.8 s, so the veil is half transparent at 0.8
  // s.
  clip->AddAlpha({{0, 1}, {0.4f, 1}, {1.2f, 0}});
  lift.AddClip(clip);
  lift.defaultClip = "Lift";

  eg::Image& blast = ui.Picture(start, "Explode_Anm", "explosion_big_0", {0, 155}, {360, 360});
  auto& burst = blast.gameObject().AddComponent<eg::Animator>();
  auto frames = FrameClip("Burst", Frames("explosion_big_", 5), 0.12f, false);
  // Five frames of 0.12 s last 0.6 s. The fade begins at 0.48 s, when the fifth frame appears, and
  // ends with the clip, so no last frame is left standing. A change in frame count or frame time
  // has to move these keys too.
  frames->AddAlpha({{0, 1}, {0.48f, 1}, {0.6f, 0}});
  burst.AddClip(frames);
  burst.defaultClip = "Burst";
}

void BuildTitleButtons(UiBuilder& ui, eg::GameObject& start, UIController& c) {
  eg::Image& logo = ui.Picture(start, "LogoGame", "logo", {0, 155}, {560, 300});
  auto& idle = logo.gameObject().AddComponent<eg::Animator>();
  auto bob = std::make_shared<eg::AnimationClip>("Idle", 2.0f, true);
  // The first and last keys are equal, so the loop restarts without a jump.
  bob->AddScale({{0, {1, 1, 1}}, {1.0f, {1.04f, 1.04f, 1}}, {2.0f, {1, 1, 1}}});
  idle.AddClip(bob);
  idle.defaultClip = "Idle";
  c.logoGame = logo.gameObject();
  c.logoGameAnm = idle;

  // They start low and small; the entrance brings them up to full size.
  auto entering = [&](const char* name, const char* caption, float y,
                      void (UIController::*handler)()) {
    eg::Button& b = ui.Captioned(start, name, caption, {0, y});
    b.transform().SetLocalScale({0.2f, 0.2f, 1});
    b.AddListener(Handler(handler));
    return eg::Ref<eg::Button>(b);
  };
  c.btnStart = entering("BtnStart", "START", -420, &UIController::ButtonStart);
  c.btnSetting = entering("BtnSetting", "SETTINGS", -520, &UIController::ButtonSetting);
  c.btnTutorial = entering("BtnTutorial", "TUTORIAL", -620, &UIController::ButtonTutorial);

  // In the bottom corners, where the side panels cover them on the level select (they stay
  // there, faded out, once start is pressed).
  auto corner = [&](const char* name, const char* icon, float x, float anchorX,
                    void (UIController::*handler)()) {
    eg::Button& b = ui.Press(start, name, icon, "", {x, 70}, {80, 80});
    b.gameObject().GetComponent<eg::RectTransform>()->SetAnchors({anchorX, 0}, {anchorX, 0});
    // Set again after the anchors so that the position counts from the corner: x = -56 with anchor
    // 1 lies 56 units in from the right edge, and x = 56 with anchor 0 the same distance from the
    // left.
    b.gameObject().GetComponent<eg::RectTransform>()->SetAnchoredPosition({x, 70});
    b.gameObject().GetComponent<eg::Image>()->color.a = 0;
    b.AddListener(Handler(handler));
    // Hidden twice over, inactive and with alpha 0, so activating the button alone does not make
    // it visible.
    b.gameObject().SetActive(false);
    return eg::Ref<eg::GameObject>(b.gameObject());
  };
  c.btnRate = corner("BtnRate", "icon_star", 56, 0, &UIController::ButtonRate);
  c.btnLeaderBoard =
      corner("BtnLeaderBoard", "icon_leaderboard", -56, 1, &UIController::ButtonLeaderBoard);
}

void BuildLevelSelect(UiBuilder& ui, eg::GameObject& start, UIController& c) {
  c.levelChoosingText = ui.Label(start, "LevelChoosingText", "SELECT STAGE", {0, 400}, 44, kGold);
  // Three columns at a pitch of 136 (120 for the button, 16 for the gap) give 408. This size is
  // written out, so it must be changed along with kLevelButtonSize.
  eg::GameObject& panel = ui.Rect(start, "LevelChoosingPanel", {0.5f, 0.5f}, {0, -600}, {408, 408});
  panel.AddComponent<LevelPanelLayout>().spacing = {kLevelButtonSize + 16, kLevelButtonSize + 16};
  c.levelChoosingPanel = panel;

  eg::GameObject& pages = ui.Stretch(start, "LRcontroller");
  c.LRcontroller = pages;
  eg::Button& previous = ui.Press(pages, "BtnInitPreLevels", "ui_button_square", "icon_arrow_left",
                                  {-340, -15}, {104, 104});
  previous.AddListener(Handler(&UIController::InitPreviousLevelsPanel));
  // The first page has none before it. This arrow keeps its full alpha, while the next arrow also
  // starts transparent.
  previous.gameObject().SetActive(false);
  c.btnInitPreLevels = previous.gameObject();
  eg::Button& next = ui.Press(pages, "BtnInitNexLevels", "ui_button_square", "icon_arrow_right",
                              {340, -15}, {104, 104});
  next.AddListener(Handler(&UIController::InitNextLevelsPanel));
  // Faded in as the level select comes in.
  next.gameObject().GetComponent<eg::Image>()->color.a = 0;
  // The icon has an Image of its own and does not follow the button's alpha here. It is child 0
  // only because Press was given an icon name.
  next.transform().GetChild(0)->gameObject().GetComponent<eg::Image>()->color.a = 0;
  next.gameObject().SetActive(false);
  c.btnInitNexLevels = next.gameObject();
  // The parent is inactive as well as both arrows, so showing one takes activating the parent and
  // that arrow.
  pages.SetActive(false);

  c.btnBackToMenu = ui.Captioned(start, "BtnBackToMenu", "BACK", {0, -456}, {240, 50});
  c.btnBackToMenu->AddListener(Handler(&UIController::ButtonBackToMainMenu));
}

}  // namespace

void BuildTitle(UiBuilder& ui, eg::GameObject& canvas, UIController& c) {
  eg::GameObject& start = ui.Element(canvas, "Start", true);
  auto& look = start.AddComponent<eg::UIElement>();
  look.show = look.hide = eg::UIElement::Animation::Fade;
  eg::Image& backdrop = start.AddComponent<eg::Image>("title_backdrop");
  c.startBG = backdrop;
  // These calls set the sibling order under the element: title widgets, then level select, then
  // the intro's veil and blast.
  BuildTitleButtons(ui, start, c);
  BuildLevelSelect(ui, start, c);
  BuildIntro(ui, start);
}

void RegisterLevelButtons(eg::Scene& scene, LevelController& lc) {
  // Without this a second call would append another set, and a level's record would no longer sit
  // at index level - 1.
  lc.listLevelButton.clear();
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string name = "LevelButton_" + std::to_string(level);
    // The level is captured by value, so each stored recipe keeps its own number after the loop
    // has moved on.
    scene.templates.Register(name, [level](eg::GameObject& root) {
      root.tag = "LevelPanel";
      auto& rect = root.AddComponent<eg::RectTransform>();
      rect.SetSizeDelta({kLevelButtonSize, kLevelButtonSize});
      auto& image = root.AddComponent<eg::Image>("ui_button_level");
      auto& button = root.AddComponent<eg::Button>();
      button.targetGraphic = image;
      auto& id = root.AddComponent<IdLevel>();
      id.id_Level = level;
      // The button needs its own level number, so it calls its IdLevel rather than the shared
      // controller handler. It holds a Ref, tested at click time, instead of a plain reference
      // that could dangle.
      button.AddListener([ref = eg::Ref<IdLevel>(id)] {
        if (ref) ref->ClickThisLevel();
      });
      UiBuilder ui(root.scene());
      // A label of size 44 gets a box 528 units wide by default, far beyond the 120-unit button,
      // so it is cut down to the button's width.
      ui.Label(root, "Label", std::to_string(level), {0, 5}, 44)
          .rectTransform()
          ->SetSizeDelta({kLevelButtonSize, 62});
      ui.Picture(root, "Lock", "ui_button_level_locked", {0, 0},
                 {kLevelButtonSize, kLevelButtonSize});
    });
    // The recipe builds every button with its lock picture; whether a level is open is recorded
    // here, separately from the recipe.
    LevelButtonTemplate look;
    look.recipe = {name};
    look.id_Level = level;
    if (level == 1) {  // the first level is always open
      look.interactable = true;
      look.labelColor = kWhite;
      look.lockActive = false;
    }
    lc.listLevelButton.push_back(look);
  }
}

}  // namespace content
