/*
 * Compares the running score with the last one written on each update and rewrites the label only
 * when they differ.
 */
#include "game/ScoreView.h"

#include <string>

#include "engine/Text.h"
#include "game/GameController.h"

void ScoreView::Update() {
  const GameController* gc = GameController::instance;
  if (!gc || !label || gc->score == shown) return;
  shown = gc->score;
  label->text = std::to_string(shown);
}
