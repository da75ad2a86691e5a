/*
 * Works in two steps that must run in order: InitPlayerEffect creates the tank and stores it in
 * the seat, and InitPlayer later wakes that same tank. Every step reaches the tank through the
 * seat and its parts by the child indexes of PlayerTankLayout. The two shield routines write the
 * same flag and visual, but only the power-up's timer clears alreadyShield.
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
#include "game/PlayerSeat.h"

// Looks the tank up afresh on each call, so a routine resuming after a wait gets nullptr if the
// seat is empty by then.
eg::GameObject* PlayerArrival::PlayerChild(PlayerSeat& seat, int index) {
  eg::GameObject* tank = seat.tank().Get();
  if (!tank) return nullptr;
  eg::Transform* child = tank->transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

void PlayerArrival::SetPlayerControllable(PlayerSeat& seat, bool on) {
  eg::GameObject* tank = seat.tank().Get();
  if (!tank) return;
  if (auto* controller = tank->GetComponent<PlayerController>()) controller->SetEnabled(on);
  if (auto* collider = tank->GetComponent<eg::BoxCollider2D>()) collider->SetEnabled(on);
}

void PlayerArrival::InitPlayerEffect(PlayerSeat& seat) {
  // Seat 2 has a template of its own; seat 1 takes the first of listPlayer, and an empty list ends
  // in the warning below.
  const eg::Template* recipe = seat.number() == 2       ? &gc_.players.secondTank
                               : gc_.listPlayer.empty() ? nullptr
                                                        : &gc_.listPlayer[0];
  eg::Vector3 at;
  if (!recipe || !seat.Place(at)) {
    eg::Warn("GameController: no player template or initPlayerPos");
    return;
  }
  eg::Scene& scene = gc_.scene();
  // Opened before the tank is made, so that what the spawn records is marked with player 2's
  // number.
  SeatTrace scope(scene.trace, seat);
  // The seat must hold the tank before the calls below, since Controller and SetPlayerControllable
  // find it there.
  seat.tank() = scene.Instantiate(*recipe, at, eg::Rotation::identity());
  if (PlayerController* controller = gc_.players.Controller(seat.number()))
    gc_.players.AssignKeys(*controller);
  gc_.players.ShowLives(seat);
  scene.Instantiate(gc_.initPlayerEffect, at, gc_.transform().rotation());
  SetPlayerControllable(seat, false);
}

void PlayerArrival::InitPlayer(PlayerSeat& seat) {
  // The tank may have gone between the two steps; then no shield starts either.
  if (!seat.tank()) return;
  SetPlayerControllable(seat, true);
  if (eg::GameObject* appear = PlayerChild(seat, PlayerTankLayout::kPlacement))
    if (auto* sprite = appear->GetComponent<eg::SpriteRenderer>())
      eg::Tween::Fade(*sprite, 1, 0.75f);

  const int shown = PlayerTankLayout::BodyChild(seat.bulletLevel());
  // A negative index means the bullet level has no body, and the bodies keep their state.
  if (shown >= 0) {
    // Leaves just one body active, which Players::Fire depends on when it picks the gun.
    for (int body : PlayerTankLayout::kBodies)
      if (eg::GameObject* child = PlayerChild(seat, body)) child->SetActive(body == shown);
    if (eg::GameObject* body = PlayerChild(seat, shown))
      if (auto* sprite = body->GetComponent<eg::SpriteRenderer>())
        eg::Tween::Fade(*sprite, 1, 0.75f);
  }

  if (eg::GameObject* shieldVisual = PlayerChild(seat, PlayerTankLayout::kShield)) {
    if (auto* sprite = shieldVisual->GetComponent<eg::SpriteRenderer>()) sprite->enabled = true;
    shieldVisual->SetActive(true);
  }
  gc_.StartCoroutine(Shield(seat));
}

// The seat is held by reference across the wait, so it must outlive the routine.
eg::Routine PlayerArrival::Shield(PlayerSeat& seat) {
  seat.shield() = true;
  co_await eg::Wait(gc_.shieldTime);
  if (eg::GameObject* shieldVisual = PlayerChild(seat, PlayerTankLayout::kShield))
    shieldVisual->SetActive(false);
  seat.shield() = false;
}

eg::Routine PlayerArrival::ShieldItemTimer(PlayerSeat& seat) {
  seat.shield() = true;
  {
    // The scope closes before the wait; held across it, it would mark other records made meanwhile
    // with this player.
    SeatTrace scope(gc_.scene().trace, seat);
    eg::Log("FIRST");
  }
  co_await eg::Wait(gc_.shieldTime);
  {
    SeatTrace scope(gc_.scene().trace, seat);
    eg::Log("AFTER");
  }
  if (eg::GameObject* shieldVisual = PlayerChild(seat, PlayerTankLayout::kShield))
    shieldVisual->SetActive(false);
  seat.shield() = false;
  seat.alreadyShield() = false;
}
