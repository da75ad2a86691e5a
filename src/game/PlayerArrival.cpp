/*
 * Brings in the player tank in two steps that share the controller's clonePlayer. InitPlayerEffect
 * creates the tank with its controller and collider off; InitPlayer must follow to switch them on,
 * pick the body, show the shield and start its timer. The tank's children are looked up by index
 * at the moment of use, so a timer that outlasts the tank finds nullptr and still clears its
 * flags.
 */
#include "game/PlayerArrival.h"

#include "combat/PlayerController.h"
#include "combat/TankLayout.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"

eg::GameObject* PlayerArrival::PlayerChild(int index) const {
  eg::GameObject* tank = gc_.clonePlayer.Get();
  if (!tank) return nullptr;
  eg::Transform* child = tank->transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

void PlayerArrival::SetPlayerControllable(bool on) const {
  eg::GameObject* tank = gc_.clonePlayer.Get();
  if (!tank) return;
  if (auto* controller = tank->GetComponent<PlayerController>()) controller->SetEnabled(on);
  if (auto* collider = tank->GetComponent<eg::BoxCollider2D>()) collider->SetEnabled(on);
}

void PlayerArrival::InitPlayerEffect() {
  if (gc_.listPlayer.empty() || !gc_.initPlayerPos) {
    eg::Log("GameController: no player template or initPlayerPos");
    return;
  }
  eg::Scene& scene = gc_.scene();
  const eg::Vector3 at = gc_.initPlayerPos->transform().position();
  // The first template is used at every bullet level; the level only decides which body child
  // InitPlayer shows.
  gc_.clonePlayer = scene.Instantiate(gc_.listPlayer[0], at, eg::Rotation::identity());
  if (UIController::instance)
    screens::WriteInt(UIController::instance->playerLifeText, gc_.playerLifeCount);
  scene.Instantiate(gc_.initPlayerEffect, at, gc_.transform().rotation());
  SetPlayerControllable(false);
}

void PlayerArrival::InitPlayer() {
  // The tank can be destroyed between the two steps, by a game over for instance; then no shield
  // timer starts either.
  if (!gc_.clonePlayer) return;
  SetPlayerControllable(true);
  if (eg::GameObject* appear = PlayerChild(PlayerTankLayout::kPlacement))
    if (auto* sprite = appear->GetComponent<eg::SpriteRenderer>())
      eg::Tween::Fade(*sprite, 1, 0.75f);

  const int shown = PlayerTankLayout::BodyChild(GameData::GetLevelBullet());
  // A negative index means there is no body for the stored level, and the tank's bodies are left
  // as they are.
  if (shown >= 0) {
    // Goes through all the bodies, not just the chosen one, so that the others are switched off.
    for (int body : PlayerTankLayout::kBodies)
      if (eg::GameObject* child = PlayerChild(body)) child->SetActive(body == shown);
    if (eg::GameObject* body = PlayerChild(shown))
      if (auto* sprite = body->GetComponent<eg::SpriteRenderer>())
        eg::Tween::Fade(*sprite, 1, 0.75f);
  }

  if (eg::GameObject* shieldVisual = PlayerChild(PlayerTankLayout::kShield)) {
    if (auto* sprite = shieldVisual->GetComponent<eg::SpriteRenderer>()) sprite->enabled = true;
    shieldVisual->SetActive(true);
  }
  gc_.StartCoroutine(Shield());
}

eg::Routine PlayerArrival::Shield() {
  gc_.isShield = true;
  co_await eg::Wait(gc_.shieldTime);
  // Looked up after the wait because the tank may be gone by then; isShield is cleared either way.
  if (eg::GameObject* shieldVisual = PlayerChild(PlayerTankLayout::kShield))
    shieldVisual->SetActive(false);
  gc_.isShield = false;
}

// Unlike Shield, this also clears isAlreadyShield at the end. It only turns the visual off, so
// showing it is up to the caller.
eg::Routine PlayerArrival::ShieldItemTimer() {
  gc_.isShield = true;
  eg::Log("FIRST");
  co_await eg::Wait(gc_.shieldTime);
  eg::Log("AFTER");
  if (eg::GameObject* shieldVisual = PlayerChild(PlayerTankLayout::kShield))
    shieldVisual->SetActive(false);
  gc_.isShield = false;
  gc_.isAlreadyShield = false;
}
