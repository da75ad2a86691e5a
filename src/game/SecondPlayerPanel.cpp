/*
 * Picks one of three displays each frame and touches the two objects only when the choice changes.
 */
#include "game/SecondPlayerPanel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/SecondPlayerControls.h"

void SecondPlayerPanel::Update() {
  const GameController* gc = GameController::instance;
  const bool in = gc && gc->players.twoIn();
  if (!in && scene().input.keyboard) {
    // Unscaled time keeps the half-second check going while the time scale is 0, so the prompt can
    // still go away.
    sinceCheck_ += scene().time.unscaledDeltaTime;
    if (shown_ == 0 || sinceCheck_ >= 0.5f) {
      sinceCheck_ = 0;
      battle_ = SecondPlayerControls::BattleOn(scene());
    }
  }
  const int show = in ? 2 : scene().input.keyboard && battle_ ? 1 : 3;
  if (show == shown_) return;
  shown_ = show;
  if (prompt) prompt->SetActive(show == 1);
  if (lives) lives->SetActive(show == 2);
}
