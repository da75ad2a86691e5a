/*
 * Pays the points, adds a life and refreshes the HUD; the life counts even when the icon or the
 * text is missing.
 */
#include "items/LifeItem.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

void LifeItem::PickUp(GameController& gc) {
  AudioController::Play("collect");
  DestroyItem();
  AddPickUpPoints(gc);
  CreateFlash(gc, lifeEffect);
  CreateHere(lifeEffect2);
  if (eg::GameObject* lifeImage = scene().Find("Player_Life_Image"))
    if (auto* anim = lifeImage->GetComponent<eg::Animator>()) anim->SetTrigger("life");
  // Raised before the text is written, so going from 2 lives to 3 shows 3.
  ++gc.playerLifeCount;
  if (UIController::instance)
    if (eg::Text* text = UIController::instance->playerLifeText.Get())
      text->text = std::to_string(gc.playerLifeCount);
}
