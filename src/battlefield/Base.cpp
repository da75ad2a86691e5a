#include "battlefield/Base.h"

#include "engine/Animator.h"
#include "engine/Collision2D.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "services/AudioController.h"
#include "services/Vibration.h"

namespace {

bool IsProjectile(const eg::GameObject& other) {
  return other.CompareTag("Bullet2") || other.CompareTag("Bullet3") || other.CompareTag("Bullet") ||
         other.CompareTag("EnemyBullet");
}

}  // namespace

void Base::OnCollisionEnter2D(const eg::Collision2D& collision) {
  if (destroyed || !collision.gameObject || !IsProjectile(*collision.gameObject)) return;
  destroyed = true;
  GameController* game = GameController::instance;
  if (AudioController::instance) AudioController::instance->PlaySound("explode");
  if (game)
    if (eg::Animator* shake = game->camShake.Get()) shake->SetTrigger("Shake");
  if (game && game->isVibrateOn) Vibration::Vibrate(40);
  scene().Instantiate(baseExplode, transform().position(), transform().rotation());
  scene().Destroy(&gameObject());
  if (game) {
    game->stateGame = GameController::state::GAMEOVER;
    game->CheckGameOver();
  }
}
