/*
 * Ends the game on the first projectile contact with the eagle. One collision handler runs the
 * effects, swaps the picture for the ruin and then hands over to the game controller, with
 * `destroyed` shutting out later hits.
 */
#include "battlefield/Base.h"

#include "engine/Animator.h"
#include "engine/Collision2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/GameController.h"
#include "services/AudioController.h"

namespace {

bool IsProjectile(const eg::GameObject& other) {
  return other.CompareTag("Bullet2") || other.CompareTag("Bullet3") || other.CompareTag("Bullet") ||
         other.CompareTag("EnemyBullet");
}

}  // namespace

void Base::OnCollisionEnter2D(const eg::Collision2D& collision) {
  if (destroyed || !collision.gameObject || !IsProjectile(*collision.gameObject)) return;
  // Set before any effect runs, so a second contact returns at the guard above.
  destroyed = true;
  GameController* game = GameController::instance;
  AudioController::Play("explode");
  if (game)
    if (eg::Animator* shake = game->camShake.Get()) shake->SetTrigger("Shake");
  GameController::VibrateIfOn(40);
  scene().Instantiate(baseExplode, transform().position(), transform().rotation());
  // The eagle's picture gives way to its ruin: the game over is seen, not a blank ring.
  if (auto* sprite = gameObject().GetComponent<eg::SpriteRenderer>()) sprite->sprite = ruin;
  if (game) {
    // The state is written first, so CheckGameOver() already finds GAMEOVER when it runs.
    game->stateGame = GameController::state::GAMEOVER;
    game->CheckGameOver();
  }
}
