/*
 * Switches the tally panel between its one-player and two-player layouts and starts the count of
 * both players' figures. Player 1's figures go to the controller's own texts, player 2's to the
 * texts held here, and the given ScoreTally runs the counting.
 */
#include "screens/TwoPlayerTally.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "screens/ScoreTally.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"

namespace {

// Points for one kill, indexed by kind - 1: three kills of kind 2 count up to 600.
constexpr int32_t kKindPoints[] = {100, 200, 400, 500};

}  // namespace

void TwoPlayerTally::Layout(bool two) {
  // two_ starts false, so a first call for one player changes nothing; the scene has to start in
  // the one-player layout.
  if (two == two_) return;
  two_ = two;
  for (const Place& place : moved)
    if (place.object)
      if (auto* rect = place.object->GetComponent<eg::RectTransform>())
        rect->SetAnchoredPosition(two ? place.two : place.one);
  for (const eg::Ref<eg::GameObject>& go : twoOnly) screens::SetActive(go.Get(), two);
  for (const eg::Ref<eg::GameObject>& go : oneOnly) screens::SetActive(go.Get(), !two);
}

void TwoPlayerTally::Show(ScoreTally& tally) {
  GameController* gc = GameController::instance;
  UIController* ui = UIController::instance;
  if (!gc || !ui) return;
  const Players& players = gc->players;
  const eg::Ref<eg::Text>* firstKills[] = {&ui->enemy1KilledText, &ui->enemy2KilledText,
                                           &ui->enemy3KilledText, &ui->enemy4KilledText};
  const eg::Ref<eg::Text>* firstPoints[] = {&ui->enemy1KilledScoreText, &ui->enemy2KilledScoreText,
                                            &ui->enemy3KilledScoreText, &ui->enemy4KilledScoreText};
  int32_t totals[2] = {0, 0};
  for (int kind = 1; kind <= 4; ++kind) {
    const size_t k = static_cast<size_t>(kind - 1);
    const float delay = ScoreTally::KindDelay(kind);
    for (int number : {1, 2}) {
      const int32_t n = players.KillsOf(number, kind);
      // The totals add up kills, not points.
      totals[number - 1] += n;
      const eg::Ref<eg::Text>& killText = number == 1 ? *firstKills[k] : kills[k];
      const eg::Ref<eg::Text>& pointText = number == 1 ? *firstPoints[k] : points[k];
      // Zeroed at once because the count starts only after its delay; until then the figures of
      // the previous tally would show.
      screens::WriteInt(killText, 0);
      screens::WriteInt(pointText, 0);
      tally.CountUp(pointText, n * kKindPoints[k], delay);
      tally.CountUp(killText, n, delay);
    }
  }
  screens::WriteInt(ui->totalEnemyKilledText, 0);
  screens::WriteInt(total, 0);
  tally.CountUp(ui->totalEnemyKilledText, totals[0], ScoreTally::TotalDelay());
  tally.CountUp(total, totals[1], ScoreTally::TotalDelay());
}
