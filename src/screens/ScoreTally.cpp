#include "screens/ScoreTally.h"

#include <array>
#include <cstdint>

#include "battlefield/LevelController.h"
#include "battlefield/LevelCount.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"
#include "toolkit/Countdown.h"
#include "toolkit/Countdowns.h"

using screens::SetActive;
using screens::WriteInt;

void ScoreTally::ShowScore() {
  const GameController* gc = GameController::instance;
  if (!gc) return;
  const int level = LevelController::instance ? LevelController::instance->level : 1;
  const float totalDelay = level < 2 ? 1.5f : (level <= 10 ? 2.5f : 3.5f);
  struct Row {
    int32_t GameController::*counter;
    eg::Ref<eg::Text> UIController::*text;
    float delay;
  };
  // Top to bottom: each kind starts as the one above has nearly finished.
  const std::array<Row, 9> rows = {{
      {&GameController::enemy1killedScore, &UIController::enemy1KilledScoreText, 0},
      {&GameController::enemy1Killed, &UIController::enemy1KilledText, 0},
      {&GameController::enemy2killedScore, &UIController::enemy2KilledScoreText, 1.25f},
      {&GameController::enemy2Killed, &UIController::enemy2KilledText, 1.25f},
      {&GameController::enemy3killedScore, &UIController::enemy3KilledScoreText, 2.25f},
      {&GameController::enemy3Killed, &UIController::enemy3KilledText, 2.25f},
      {&GameController::enemy4killedScore, &UIController::enemy4KilledScoreText, 3.25f},
      {&GameController::enemy4Killed, &UIController::enemy4KilledText, 3.25f},
      {&GameController::totalEnemyKilled, &UIController::totalEnemyKilledText, totalDelay},
  }};
  for (const Row& row : rows) WriteInt(ui_.*row.text, 0);
  for (const Row& row : rows) {
    eg::Ref<eg::Text> text = ui_.*row.text;
    Countdown& countdown = Countdowns::IntRUp(
        ui_, [text](int value) { WriteInt(text, value); }, 0, static_cast<float>(gc->*row.counter),
        1);
    countdown.SetOverrideTimeScale(true);
    if (row.delay > 0) countdown.SetDelay(row.delay);
    ui_.countdowns.emplace_back(&countdown);
  }
}

void ScoreTally::ChangingTextNextLevel() {
  SetActive(ui_.levelInLevelEnd.Get(), false);
  SetActive(ui_.titleText_1_End.Get(), false);
  SetActive(ui_.titleText_2_End.Get(), false);
  const bool lastLevel =
      LevelController::instance && LevelController::instance->level >= kLevelCount;
  SetActive(ui_.completeText.Get(), !lastLevel);
  SetActive(ui_.congratText.Get(), lastLevel);
}

void ScoreTally::ChangingTextGameOver() {
  SetActive(ui_.levelInLevelEnd.Get(), true);
  SetActive(ui_.titleText_1_End.Get(), true);
  SetActive(ui_.titleText_2_End.Get(), true);
  SetActive(ui_.completeText.Get(), false);
  SetActive(ui_.congratText.Get(), false);
}

void ScoreTally::StopCounting() {
  for (const eg::Ref<Countdown>& countdown : ui_.countdowns) Countdowns::Destroy(countdown);
}
