/*
 * Gives the taker's seat one more life and writes its label afterwards, in that order so that
 * ShowLives sees the raised number.
 */
#include "items/LifeItem.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "services/AudioController.h"

void LifeItem::PickUp(GameController& gc) {
  AudioController::Play("collect");
  DestroyItem();
  AddPickUpPoints(gc);
  CreateFlash(gc, lifeEffect);
  CreateHere(lifeEffect2);
  PlayerSeat& seat = taker();
  if (eg::GameObject* lifeImage = seat.lifeImage())
    if (auto* anim = lifeImage->GetComponent<eg::Animator>()) anim->SetTrigger("life");
  ++seat.lives();
  gc.players.ShowLives(seat);
}
