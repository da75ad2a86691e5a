/*
 * Switches on the taker's shield visual and starts the controller's timer for that seat, unless
 * its shield already runs.
 */
#include "items/ShieldItem.h"

#include "combat/TankLayout.h"
#include "engine/Animator.h"
#include "game/GameController.h"
#include "services/AudioController.h"

void ShieldItem::PickUp(GameController& gc) {
  AudioController::Play("collect");
  AudioController::Play("shieldeffect");
  AddPickUpPoints(gc);
  Hide();
  CreateFlash(gc, shieldEffect);
  PlayerSeat& seat = taker();
  // Points, sounds and flash have been given by now, so a repeat pick-up still pays its 500.
  if (seat.alreadyShield()) return;
  // The timer switches the shield visual off again.
  if (eg::GameObject* tank = seat.tank().Get())
    if (eg::Transform* visual = tank->transform().GetChild(PlayerTankLayout::kShield))
      visual->gameObject().SetActive(true);
  gc.CallFunctionShieldItemTimer(seat);
  seat.alreadyShield() = true;
}
