/*
 * Runs a crate's life on two chained routines and hands a player's touch to the subclass. Start
 * begins WaitForWarning, which in turn starts WaitForDestroy. Beside them, OnTriggerEnter2D stores
 * the toucher's seat in taker_ and calls PickUp, whose steps find that seat through taker().
 */
#include "items/PowerUpItem.h"

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/GameController.h"

void PowerUpItem::Start() {
  StartCoroutine(WaitForWarning());
}

void PowerUpItem::OnTriggerEnter2D(eg::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  GameController* gc = GameController::instance;
  if (!gc) {
    eg::Warn(gameObject().name + ": no game controller; the pick-up is ignored");
    return;
  }
  taker_ = &gc->players.SeatOf(other.gameObject());
  // Lasts until PickUp returns, so what it records directly is marked for the taker; work a
  // routine does in later frames falls outside.
  SeatTrace scope(scene().trace, *taker_);
  PickUp(*gc);
}

PlayerSeat& PowerUpItem::taker() const {
  // The fallback needs a GameController instance; during PickUp taker_ is already set, so it is
  // not reached.
  return taker_ ? *taker_ : GameController::instance->players.one;
}

eg::Routine PowerUpItem::WaitForWarning() {
  co_await eg::Wait(kLyingSeconds);
  if (eg::Animator* end = EndTime())
    end->SetTrigger("End");
  else
    eg::Warn(gameObject().name + ": no end-time animation to blink with");
  StartCoroutine(WaitForDestroy());
}

eg::Routine PowerUpItem::WaitForDestroy() {
  // The crate is due to go 10 + 3 = 13 s after Start; Busy can only push that later.
  co_await eg::Wait(kWarningSeconds);
  // A renewal still running would die with the crate and be lost to the player.
  while (Busy()) co_await eg::NextFrame();
  DestroyItem();
}

void PowerUpItem::AddPickUpPoints(GameController& gc) {
  // The total and the seat's credit must move together, because player 1's points are the total
  // less player 2's.
  gc.score += kPickUpPoints;
  gc.players.Credit(taker(), kPickUpPoints);
  if (eg::GameObject* tank = taker().tank().Get())
    scene().Instantiate(gc.points[3], tank->transform().position() + kPopupOffset,
                        eg::Rotation::identity());
}

eg::GameObject* PowerUpItem::CreateFlash(const GameController& gc, const eg::Template& effect) {
  eg::Transform* anchor = gc.initPlayerPos ? &gc.initPlayerPos->transform() : nullptr;
  return scene().Instantiate(effect, transform().position(), transform().rotation(), anchor);
}

eg::GameObject* PowerUpItem::CreateHere(const eg::Template& effect) {
  return scene().Instantiate(effect, transform().position(), transform().rotation());
}

void PowerUpItem::Hide() {
  if (auto* sprite = gameObject().GetComponent<eg::SpriteRenderer>()) sprite->enabled = false;
  if (auto* box = gameObject().GetComponent<eg::BoxCollider2D>()) box->SetEnabled(false);
}

void PowerUpItem::DestroyItem() {
  scene().Destroy(&gameObject());
}
