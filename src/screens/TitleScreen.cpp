/*
 * Brings the title's buttons in after launch, moves them out when start is pressed and puts them
 * back on the return from the level select. The entrance is a chain of timed routines run on the
 * controller, and the tweens it starts are kept in entrance_. Leave sets skipped_ and kills those
 * tweens, while routines still waiting test the flag when they wake. The exit, the skip to the
 * level select and the way back must agree on the same positions.
 */
#include "screens/TitleScreen.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/UIElementManager.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/TarnSDK.h"

using screens::ObjectOf;

namespace {

constexpr eg::Color kDarkWhite{0.4f, 0.4f, 0.4f, 1};
// Where the entrance brings the title buttons, local Y.
constexpr float kStartY = -74, kSettingY = -190, kTutorialY = -290;

/// A place beside the screen for a title button leaving it: `x` on a 16:9 canvas, as much
/// further out as a wider canvas reaches, so the level select never shows it.
float Aside(const eg::Scene& scene, float x) {
  // Half the extra width lies on each side of the centre. With a 1280 reference, a canvas 1600
  // wide gives 160, so -850 becomes -1010 and 850 becomes 1010; a canvas no wider than the
  // reference gives 0.
  const float extra = std::max(
      0.0f, (eg::Canvas::SizeFor(scene.screen).x - eg::Canvas::kReferenceResolution.x) / 2);
  return x < 0 ? x - extra : x + extra;
}

}  // namespace

// Keeps all three tweens in entrance_ so that Leave can cut them. Local X is left alone, and
// callers test skipped_ first, since a tween added after Leave would no longer be cut.
void TitleScreen::ComeIn(eg::Button* button, float y, float scaleSeconds) {
  if (!button) return;
  eg::Transform& t = button->transform();
  entrance_.push_back(eg::Tween::MoveLocalY(t, y, 0.5f));
  entrance_.push_back(eg::Tween::ScaleX(t, 1, scaleSeconds));
  entrance_.push_back(eg::Tween::ScaleY(t, 1, scaleSeconds));
}

std::vector<eg::GameObject*> TitleScreen::CornerButtons() const {
  std::vector<eg::GameObject*> shown;
  if (ui_.hasStorePage && ui_.btnRate) shown.push_back(ui_.btnRate.Get());
  if (ui_.btnLeaderBoard) shown.push_back(ui_.btnLeaderBoard.Get());
  return shown;
}

// Run starts the other routines side by side, so their waits all count from this point: settings
// come in at 1.2 + 0.6 = 1.8 s.
eg::Routine TitleScreen::waitForButtonsInStartAnm() {
  co_await eg::Wait(1.2f);
  if (skipped_) co_return;
  ButtonStartAnm();
  ui_.Run(ButtonSettingAnm());
  ui_.Run(ButtonTuTorialAnm());
  ui_.Run(ButtonRateAndLeaderBoardAnm());
}

void TitleScreen::ButtonStartAnm() {
  ComeIn(ui_.btnStart.Get(), kStartY, 0.8f);
}

eg::Routine TitleScreen::ButtonSettingAnm() {
  co_await eg::Wait(0.6f);
  if (skipped_) co_return;
  ComeIn(ui_.btnSetting.Get(), kSettingY, 0.7f);
}

eg::Routine TitleScreen::ButtonTuTorialAnm() {
  co_await eg::Wait(1.1f);
  if (skipped_) co_return;
  ComeIn(ui_.btnTutorial.Get(), kTutorialY, 0.7f);
}

eg::Routine TitleScreen::ButtonRateAndLeaderBoardAnm() {
  co_await eg::Wait(1.5f);
  for (eg::GameObject* button : CornerButtons()) {
    // A break, not a co_return: the intro objects below must still go when start was pressed
    // during the wait.
    if (skipped_) break;
    button->SetActive(true);
    if (auto* image = button->GetComponent<eg::Image>())
      entrance_.push_back(eg::Tween::Fade(*image, 1, 0.5f));
  }
  co_await eg::Wait(0.55f);
  DestroyIntro();  // gone already when the entrance was skipped
}

void TitleScreen::DestroyIntro() {
  eg::Scene& scene = ui_.scene();
  for (const char* intro : {"Black_Background", "Explode_Anm"}) scene.Destroy(scene.Find(intro));
}

// Only the first call cuts the entrance. ComeBack clears left_ but not skipped_, so a later start
// press just marks the title as left.
void TitleScreen::Leave() {
  left_ = true;
  if (skipped_) return;
  skipped_ = true;
  // An entrance tween left running would pull its button towards the title place while the exit
  // moves it away.
  for (eg::Tween& tween : entrance_) tween.Kill();
  entrance_.clear();
  // Shown (faded out by the exit) so that the way back fades them in.
  for (eg::GameObject* button : CornerButtons()) button->SetActive(true);
}

// Every button gets X, Y and scale, whichever way it left: start and settings went out along X,
// tutorial along Y. The scale matters when start was pressed before the entrance had grown a
// button to full size.
void TitleScreen::BringButtonsBack() {
  struct Place {
    eg::Button* button;
    float y;
  };
  for (Place p : {Place{ui_.btnStart.Get(), kStartY}, Place{ui_.btnSetting.Get(), kSettingY},
                  Place{ui_.btnTutorial.Get(), kTutorialY}}) {
    if (!p.button) continue;
    eg::Transform& t = p.button->transform();
    eg::Tween::MoveLocalX(t, 0, 0.4f);
    eg::Tween::MoveLocalY(t, p.y, 0.4f);
    eg::Tween::Scale(t, 1, 0.4f);
  }
}

void TitleScreen::SkipToLevelSelect() {
  skipped_ = true;
  Leave();
  DestroyIntro();
  if (ui_.startBG) ui_.startBG->color = kDarkWhite;
  if (eg::Animator* idle = ui_.logoGameAnm.Get()) {
    idle->Stop();
    idle->SetEnabled(false);
  }
  screens::PlaceLocalY(ui_.logoGame.Get(), 600);
  // These places repeat the end points of watiForAnmAfterClickStart, as do the logo's 600 and the
  // background tint; change them together.
  struct Final {
    eg::Button* button;
    float x, y;
  };
  const eg::Scene& scene = ui_.scene();
  for (Final f : {Final{ui_.btnStart.Get(), Aside(scene, -850), kStartY},
                  Final{ui_.btnSetting.Get(), Aside(scene, 850), kSettingY},
                  Final{ui_.btnTutorial.Get(), 0, -400}}) {
    if (!f.button) continue;
    // The entrance may not have grown the button yet, and the exit does not touch scale.
    f.button->transform().SetLocalScale({1, 1, 1});
    screens::PlaceLocalX(&f.button->gameObject(), f.x);
    screens::PlaceLocalY(&f.button->gameObject(), f.y);
  }
  for (eg::GameObject* button : CornerButtons()) {
    button->SetActive(true);
    screens::SetImageAlpha(button, 0);
  }
}

// The longest tweens end at 0.27 + 0.5 = 0.77 s, just before the level select's panels start to
// come in at 0.8 s.
eg::Routine TitleScreen::watiForAnmAfterClickStart() {
  co_await eg::Wait(0.27f);
  if (ui_.startBG) eg::Tween::Tint(*ui_.startBG, kDarkWhite, 0.3f);
  screens::MoveLocalY(ui_.logoGame.Get(), 600, 0.5f);
  screens::MoveLocalX(ObjectOf(ui_.btnStart.Get()), Aside(ui_.scene(), -850), 0.4f);
  screens::MoveLocalX(ObjectOf(ui_.btnSetting.Get()), Aside(ui_.scene(), 850), 0.4f);
  screens::MoveLocalY(ObjectOf(ui_.btnTutorial.Get()), -400, 0.4f);
  screens::FadeImage(ui_.btnRate.Get(), 0, 0.5f);
  screens::FadeImage(ui_.btnLeaderBoard.Get(), 0, 0.5f);
}

void TitleScreen::AskQuit() {
  screens::ClickFeedback();
  eg::UIElementManager::Of(ui_.scene()).ShowUIElement("QuitUI", screens::kCategory);
}

void TitleScreen::ButtonQuit() {
  screens::ClickFeedback();
  eg::Log("Quit");
  ui_.scene().quitRequested = true;
}

void TitleScreen::ButtonStayInGame() {
  screens::ClickFeedback();
  eg::UIElementManager::Of(ui_.scene()).HideUIElement("QuitUI");
}

// Without an SDK instance the press still gives its click and pulse.
void TitleScreen::ButtonRate() {
  if (TarnSDK::instance) TarnSDK::instance->Rate();
  screens::ClickFeedback();
}

void TitleScreen::ButtonLeaderBoard() {
  if (TarnSDK::instance) TarnSDK::instance->ShowLeaderboard();
  screens::ClickFeedback();
}
