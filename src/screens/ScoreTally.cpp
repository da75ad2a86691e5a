/*
 * Fills the end-of-level panel by running one countdown per figure, staggered by kind, and picks
 * the headline texts. ShowScore zeroes the texts and starts the counts through CountUp, or hands
 * over to the two-player tally when two are in. CountUp records a handle to each countdown in the
 * controller's list, which StopCounting later walks to end them.
 */
#include "screens/ScoreTally.h"

#include <array>
#include <cstdint>

#include "battlefield/LevelController.h"
#include "battlefield/LevelCount.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "screens/ScreenWidgets.h"
#include "screens/TwoPlayerTally.h"
#include "screens/UIController.h"
#include "toolkit/Countdown.h"
#include "toolkit/Countdowns.h"

using screens::SetActive;
using screens::WriteInt;

float ScoreTally::KindDelay(int kind) {
  // Each kind starts as the one above has nearly finished.
  static constexpr float kDelays[] = {0, 1.25f, 2.25f, 3.25f};
  // Kinds count from 1, so kind 3 reads index 2 and gives 2.25 s; a kind outside 1 to 4 gets no
  // delay.
  return kind >= 1 && kind <= 4 ? kDelays[kind - 1] : 0;
}

float ScoreTally::TotalDelay() {
  // Without a controller the level counts as 1, giving 1.5 s. Level 10 still gives 2.5 s, level 11
  // gives 3.5 s.
  const int level = LevelController::instance ? LevelController::instance->level : 1;
  return level < 2 ? 1.5f : (level <= 10 ? 2.5f : 3.5f);
}

void ScoreTally::CountUp(const eg::Ref<eg::Text>& text, int to, float delay) {
  // The lambda holds its own copy of the text handle, because it runs long after this call has
  // returned.
  Countdown& countdown = Countdowns::IntRUp(
      ui_, [text](int value) { WriteInt(text, value); }, 0, static_cast<float>(to), 1);
  countdown.SetOverrideTimeScale(true);
  if (delay > 0) countdown.SetDelay(delay);
  ui_.countdowns.emplace_back(&countdown);
}

void ScoreTally::ShowScore() {
  const GameController* gc = GameController::instance;
  if (!gc) return;
  TwoPlayerTally* two = ui_.twoPlayerTally.Get();
  // Called for one player as well, so the panel's layout follows the current player count each
  // time.
  if (two) two->Layout(gc->players.twoIn());
  if (two && gc->players.twoIn()) {
    two->Show(*this);
    return;
  }
  struct Row {
    int32_t GameController::*counter;
    eg::Ref<eg::Text> UIController::*text;
    float delay;
  };
  // Top to bottom.
  const std::array<Row, 9> rows = {{
      {&GameController::enemy1killedScore, &UIController::enemy1KilledScoreText, KindDelay(1)},
      {&GameController::enemy1Killed, &UIController::enemy1KilledText, KindDelay(1)},
      {&GameController::enemy2killedScore, &UIController::enemy2KilledScoreText, KindDelay(2)},
      {&GameController::enemy2Killed, &UIController::enemy2KilledText, KindDelay(2)},
      {&GameController::enemy3killedScore, &UIController::enemy3KilledScoreText, KindDelay(3)},
      {&GameController::enemy3Killed, &UIController::enemy3KilledText, KindDelay(3)},
      {&GameController::enemy4killedScore, &UIController::enemy4KilledScoreText, KindDelay(4)},
      {&GameController::enemy4Killed, &UIController::enemy4KilledText, KindDelay(4)},
      {&GameController::totalEnemyKilled, &UIController::totalEnemyKilledText, TotalDelay()},
  }};
  // All texts are zeroed before any count starts: kind 4 waits 3.25 s and would show its old
  // figure until then.
  for (const Row& row : rows) WriteInt(ui_.*row.text, 0);
  for (const Row& row : rows) CountUp(ui_.*row.text, gc->*row.counter, row.delay);
}

void ScoreTally::ChangingTextNextLevel() {
  SetActive(ui_.levelInLevelEnd.Get(), false);
  SetActive(ui_.titleText_1_End.Get(), false);
  SetActive(ui_.titleText_2_End.Get(), false);
  // The level is still the one just won, as ButtonNextLevel raises it only on the click. Without a
  // controller the ordinary headline shows.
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

// The list itself is not emptied here, so a later call passes the same handles again.
void ScoreTally::StopCounting() {
  for (const eg::Ref<Countdown>& countdown : ui_.countdowns) Countdowns::Destroy(countdown);
}
