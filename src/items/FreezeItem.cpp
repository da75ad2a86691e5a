/*
 * Pays the points and hides the crate on every pick-up, but raises the freeze flag and starts its
 * countdown only when no freeze is running.
 */
#include "items/FreezeItem.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "services/AudioController.h"

void FreezeItem::PickUp(GameController& gc) {
  AudioController::Play("freeze");
  Hide();
  AddPickUpPoints(gc);
  CreateFlash(gc, freezeEffect);
  // A running freeze is neither extended nor restarted.
  if (gc.isAlreadyFreeze) return;
  scene().Instantiate(freezeEffect2, {0, 0, 0}, transform().rotation());
  gc.cantMove = true;
  gc.CallFunctionCantMove();
  gc.isAlreadyFreeze = true;
}
