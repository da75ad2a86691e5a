#include "items/ShieldItem.h"

#include "engine/Animator.h"
#include "game/GameController.h"
#include "services/AudioController.h"

void ShieldItem::PickUp(GameController& gc) {
  AudioController::Play("collect");
  AudioController::Play("shieldeffect");
  AddPickUpPoints(gc);
  Hide();
  CreateFlash(gc, shieldEffect);
  if (gc.isAlreadyShield) return;
  // Child 1 of the tank is its shield visual; the timer switches it off again.
  if (eg::GameObject* tank = gc.clonePlayer.Get())
    if (eg::Transform* visual = tank->transform().GetChild(1)) visual->gameObject().SetActive(true);
  gc.CallFunctionShieldItemTimer();
  gc.isAlreadyShield = true;
}
