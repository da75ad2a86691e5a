#include "items/ShovelItem.h"

#include "battlefield/BaseProtector.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

void ShovelItem::PickUp(GameController& gc) {
  AudioController::Play("collect");
  Hide();
  AddPickUpPoints(gc);
  CreateFlash(gc, ShovelEffect);
  // A ring under the spade power is neither renewed nor extended.
  if (gc.isProtected) return;
  cloneShovelEffect = CreateHere(flyShovelEffect);
  if (eg::GameObject* shovel = cloneShovelEffect.Get())
    eg::Tween::Move(shovel->transform(), kLandingPoint, kFlightSeconds);
  StartCoroutine(waitForFadeOutEffect());
}

eg::Routine ShovelItem::waitForFadeOutEffect() {
  ++renewals;
  co_await eg::Wait(0.86f);  // just after the shovel has landed
  GameController* gc = GameController::instance;
  if (!gc) {
    eg::Warn("ShovelItem: no game controller; the ring stays as it is");
    --renewals;
    co_return;
  }
  if (UIController::instance)
    if (eg::GameObject* burst = scene().Instantiate(UIController::instance->totalEffect,
                                                    kBurstPoint, eg::Rotation::identity()))
      burst->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
  AudioController::Play("shoveleffect");
  scene().Destroy(gc->cloneBaseProtector.Get());
  // The fresh ring goes where every level places it, around the base.
  eg::Transform* parent = gc->basePos ? &gc->basePos->transform() : nullptr;
  gc->cloneBaseProtector = scene().Instantiate(gc->baseProtector, gc->transform().position(),
                                               eg::Rotation::identity(), parent);
  // The old ring's pieces must be gone before the search.
  co_await eg::Wait(0.02f);
  listBaseProtector.clear();
  for (eg::GameObject* piece : scene().FindGameObjectsWithTag("Base_Protector")) {
    listBaseProtector.emplace_back(piece);
    if (auto* protector = piece->GetComponent<BaseProtector>()) protector->ActivateSpadePower();
    eg::Log("TURN STEEL");
  }
  if (GameController::instance) GameController::instance->isProtected = true;
  --renewals;
}
