/*
 * Turns a cleared field into a won round once, guarded by the controller's roundEnd. CheckEndLevel
 * does the immediate work in one pass, then leaves two routines running on the controller, one for
 * the fireworks and one for the delayed button. Both fetch the screen controller only after their
 * first wait, so they stop quietly or with a warning when it is gone by then.
 */
#include "game/LevelEnd.h"

#include "battlefield/LevelController.h"
#include "battlefield/LevelCount.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UIElementManager.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "services/TarnSDK.h"

namespace {

/// Shows a tally button: active, then its image fades in.
void BringIn(eg::GameObject* button) {
  // The callers hand over null when the screen controller has no such button.
  if (!button) return;
  button->SetActive(true);
  screens::FadeImage(button, 1, 0.5f);
}

}  // namespace

void LevelEnd::CheckEndLevel() {
  LevelController* lc = LevelController::instance;
  UIController* ui = UIController::instance;
  if (!lc || !ui) {
    eg::Warn("GameController: CheckEndLevel needs the level and screen controllers");
    return;
  }
  // The battle counter rests at 1, not 0. With no enemies waiting, a counter of 1 goes on to the
  // win, while 2 means a tank is still fighting.
  if (lc->allEnemyInLevel > 0 || lc->allEnemyTanksInBattle > 1) return;
  // The first verdict stands. Without this test a later call would repeat the tally, the routines
  // and the reports, or turn a round already ended otherwise into a win.
  if (gc_.roundEnd != GameController::RoundEnd::None) return;
  gc_.roundEnd = GameController::RoundEnd::Won;

  eg::Scene& scene = gc_.scene();
  ui->SwitchControllerButtons(false);
  AudioController::Stop("menuMusic");
  AudioController::Stop("menuMusic2");
  AudioController::Play("victory");
  scene.input.multiTouchEnabled = false;
  gc_.ResetEnemyCount();
  ui->CheckEnemiesLeft();
  ui->CheckItemsLeft2();
  // A bullet fired before the last kill must not reach the base of a won level.
  ui->CheckBulletsLeft();
  screens::WriteInt(ui->levelInLevelEnd, lc->level);
  eg::UIElementManager::Of(scene).ShowUIElement("Total", screens::kCategory);
  screens::WriteInt(ui->score, gc_.score);
  // Comes before the SDK report below, which reads the high score back from GameData.
  gc_.UpdateHighScore();
  // The win unlocks the next level now: a window closed on the tally must not lose it.
  if (lc->level < kLevelCount) ui->RecordReachedLevel(lc->level + 1);
  if (eg::GameObject* effect =
          scene.Instantiate(ui->totalEffect, {0, 2, 0}, eg::Rotation::identity()))
    effect->transform().SetLocalScale({2, 2, 2});
  gc_.StartCoroutine(InitFireWork());
  screens::SetActive(ui->btnHome.Get(), false);
  screens::SetActive(ui->btnRestart.Get(), false);
  ui->ChangingTextNextLevel();
  gc_.StartCoroutine(waitForEnableButtonInEndLevelLow());
  gc_.TotalScore();
  gc_.DestroyPlayerTanks();
  gc_.isProtected = false;
  if (TarnSDK* sdk = TarnSDK::instance) {
    sdk->ReportScore("HighScore", GameData::GetHighScore());
    sdk->TrackLevelCompleted(lc->level);
    // Even levels only: shown after levels 2, 4 and 6, not after 1, 3 or 5.
    if (lc->level % 2 == 0) sdk->ShowFullScreen();
  }
}

eg::Routine LevelEnd::InitFireWork() {
  co_await eg::Wait(0.5f);
  UIController* ui = UIController::instance;
  // The bursts below use indexes 0 and 1, so a shorter list ends the show here.
  if (!ui || ui->listFireWorks.size() < 2) {
    eg::Warn("GameController: the fireworks need two templates");
    co_return;
  }
  eg::Scene& scene = gc_.scene();
  auto burst = [&scene, ui](int which, eg::Vector3 at) {
    scene.Instantiate(ui->listFireWorks[which], at, eg::Rotation::identity());
  };
  const LevelController* lc = LevelController::instance;
  // A missing level controller also gets the short show.
  if (!lc || lc->level < kLevelCount) {
    burst(0, {-1, 2, 0});
    burst(1, {2, 2, 0});
    burst(1, {0, -2, 0});
    co_return;
  }
  // The last level gets the long show.
  burst(0, {-1, 2, 0});
  // Counted from the routine's start, the seven bursts come at 0.5, 0.8, 1.1, 1.6, 2.1, 2.6 and
  // 3.1 s.
  co_await eg::Wait(0.3f);
  burst(1, {2, 2, 0});
  co_await eg::Wait(0.3f);
  burst(1, {0, -2, 0});
  co_await eg::Wait(0.5f);
  burst(0, {-1, -2, 0});
  co_await eg::Wait(0.5f);
  burst(0, {1, -2, 0});
  co_await eg::Wait(0.5f);
  burst(1, {-2, -2, 0});
  co_await eg::Wait(0.5f);
  burst(1, {0, 0, 0});
}

eg::Routine LevelEnd::waitForEnableButtonInEndLevelLow() {
  const LevelController* lc = LevelController::instance;
  // Level 10 waits 3 s and level 11 waits 4.5 s; without a level controller the longer wait
  // applies.
  co_await eg::Wait(lc && lc->level <= 10 ? 3.0f : 4.5f);
  UIController* ui = UIController::instance;
  if (!ui) co_return;
  // The instance is looked up again because the wait lies between. If it is gone now, the end-game
  // button is the one shown.
  if (LevelController::instance && LevelController::instance->level < kLevelCount)
    BringIn(ui->btnNextLevel ? &ui->btnNextLevel->gameObject() : nullptr);
  else
    BringIn(ui->btnEndGame.Get());
}
