#include "screens/TitleScreen.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/TarnSDK.h"

using screens::ObjectOf;

namespace {

constexpr eg::Color kDarkWhite{0.4f, 0.4f, 0.4f, 1};

/// A place beside the screen for a title button leaving it: `x` on a 16:9 canvas, as much
/// further out as a wider canvas reaches, so the level select never shows it.
float Aside(const eg::Scene& scene, float x) {
  const float extra = std::max(
      0.0f, (eg::Canvas::SizeFor(scene.screen).x - eg::Canvas::kReferenceResolution.x) / 2);
  return x < 0 ? x - extra : x + extra;
}

/// Moves a title button to its place on Y and grows it to full size.
void ComeIn(eg::Button* button, float y, float scaleSeconds) {
  if (!button) return;
  eg::Transform& t = button->transform();
  eg::Tween::MoveLocalY(t, y, 0.5f);
  eg::Tween::ScaleX(t, 1, scaleSeconds);
  eg::Tween::ScaleY(t, 1, scaleSeconds);
}

}  // namespace

std::vector<eg::GameObject*> TitleScreen::CornerButtons() const {
  std::vector<eg::GameObject*> shown;
  if (ui_.hasStorePage && ui_.btnRate) shown.push_back(ui_.btnRate.Get());
  if (ui_.btnLeaderBoard) shown.push_back(ui_.btnLeaderBoard.Get());
  return shown;
}

eg::Routine TitleScreen::waitForButtonsInStartAnm() {
  co_await eg::Wait(1.2f);
  if (skipped_) co_return;
  ButtonStartAnm();
  ui_.Run(ButtonSettingAnm());
  ui_.Run(ButtonTuTorialAnm());
  ui_.Run(ButtonRateAndLeaderBoardAnm());
}

void TitleScreen::ButtonStartAnm() {
  ComeIn(ui_.btnStart.Get(), -74, 0.8f);
}

eg::Routine TitleScreen::ButtonSettingAnm() {
  co_await eg::Wait(0.6f);
  if (skipped_) co_return;
  ComeIn(ui_.btnSetting.Get(), -190, 0.7f);
}

eg::Routine TitleScreen::ButtonTuTorialAnm() {
  co_await eg::Wait(1.1f);
  if (skipped_) co_return;
  ComeIn(ui_.btnTutorial.Get(), -290, 0.7f);
}

eg::Routine TitleScreen::ButtonRateAndLeaderBoardAnm() {
  co_await eg::Wait(1.5f);
  if (skipped_) co_return;
  for (eg::GameObject* button : CornerButtons()) {
    button->SetActive(true);
    screens::FadeImage(button, 1, 0.5f);
  }
  co_await eg::Wait(0.55f);
  DestroyIntro();
}

void TitleScreen::DestroyIntro() {
  eg::Scene& scene = ui_.scene();
  for (const char* intro : {"Black_Background", "Explode_Anm"}) scene.Destroy(scene.Find(intro));
}

void TitleScreen::Leave() {
  left_ = true;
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
  struct Final {
    eg::Button* button;
    float x, y;
  };
  const eg::Scene& scene = ui_.scene();
  for (Final f : {Final{ui_.btnStart.Get(), Aside(scene, -850), -74},
                  Final{ui_.btnSetting.Get(), Aside(scene, 850), -190},
                  Final{ui_.btnTutorial.Get(), 0, -400}}) {
    if (!f.button) continue;
    f.button->transform().SetLocalScale({1, 1, 1});
    screens::PlaceLocalX(&f.button->gameObject(), f.x);
    screens::PlaceLocalY(&f.button->gameObject(), f.y);
  }
  for (eg::GameObject* button : CornerButtons()) {
    button->SetActive(true);
    screens::SetImageAlpha(button, 0);
  }
}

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

void TitleScreen::ButtonRate() {
  if (TarnSDK::instance) TarnSDK::instance->Rate();
  screens::ClickFeedback();
}

void TitleScreen::ButtonLeaderBoard() {
  if (TarnSDK::instance) TarnSDK::instance->ShowLeaderboard();
  screens::ClickFeedback();
}
