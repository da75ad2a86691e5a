/*
 * Switches a wall piece between breakable brick and unbreakable steel. ActivateSpadePower() starts
 * two coroutines that run side by side: one shows steel and later blinks, the other waits out the
 * whole period and restores the brick.
 */
#include "battlefield/BaseProtector.h"

#include "engine/Collision2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/GameController.h"

void BaseProtector::OnCollisionEnter2D(const eg::Collision2D& collision) {
  const eg::GameObject* other = collision.gameObject;
  if (!other || isUnbreakable) return;
  if (other->CompareTag("Bullet2") || other->CompareTag("Bullet") || other->CompareTag("Bullet3") ||
      other->CompareTag("EnemyBullet"))
    scene().Destroy(&gameObject());
}

void BaseProtector::ActivateSpadePower() {
  StartCoroutine(SpadePowerUpActivated());
}

eg::Routine BaseProtector::SpadePowerUpActivated() {
  // Started without co_await, so the 20 s wait below begins together with the steel phase, not
  // after it.
  StartCoroutine(ChangeEagleWallToSteel());
  co_await eg::Wait(20.0f);
  ChangeEagleWallToBrick();
}

eg::Routine BaseProtector::ChangeEagleWallToSteel() {
  Show(steelMaterial);
  isUnbreakable = true;
  co_await eg::Wait(15.0f);
  // 15 s plus five blinks of 1 s make 20 s. The last change to steel comes at 19.5 s, so no blink
  // repaints the final brick.
  for (int blink = 0; blink < 5; ++blink) {
    Show(brickMaterial);
    co_await eg::Wait(0.5f);
    Show(steelMaterial);
    co_await eg::Wait(0.5f);
  }
}

void BaseProtector::ChangeEagleWallToBrick() {
  Show(brickMaterial);
  isUnbreakable = false;
  if (GameController::instance) GameController::instance->isProtected = false;
}

void BaseProtector::Show(const std::string& sprite) {
  if (auto* renderer = gameObject().GetComponent<eg::SpriteRenderer>()) renderer->sprite = sprite;
}
