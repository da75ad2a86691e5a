/*
 * Removes the enemy tanks on the field in one pick-up and settles the level's counters for them
 * itself. PickUp gathers the tagged tanks not yet being destroyed into enemyTanks, takes their
 * number off both counters, lets BlowUpTanks put explosions and marks in their place, and only
 * then has the controller check for the end of the level.
 */
#include "items/BombItem.h"

#include <string>

#include "battlefield/LevelController.h"
#include "combat/Enemy.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "services/AudioController.h"

void BombItem::PickUp(GameController& gc) {
  AudioController::Play("bombeffect");
  AudioController::Play("collect");
  AudioController::Play("explode");
  if (gc.camShake) gc.camShake->SetTrigger("Shake");
  GameController::VibrateIfOn(40);
  // The crate goes only at the end of this step, so its transform still serves the effects and
  // marks created below.
  DestroyItem();
  AddPickUpPoints(gc);
  CreateFlash(gc, bombEffect);
  CreateHere(bombEffect2);

  LevelController* lc = LevelController::instance;
  if (lc) eg::Log("TANKS IN LEVEL BEFORE : " + std::to_string(lc->allEnemyInLevel));
  // A tank shot earlier in this step has already left the counters.
  enemyTanks.clear();
  for (eg::GameObject* tank : scene().FindGameObjectsWithTag("Enemy"))
    if (!tank->destroying()) enemyTanks.emplace_back(tank);
  const int n = static_cast<int>(enemyTanks.size());
  eg::Log(std::to_string(n) + "TANK LENGTH");
  eg::Log(std::to_string(n) + "COUNT");
  if (lc) {
    // With 3 tanks found, a level count of 10 becomes 7 here, before the end check runs.
    lc->allEnemyTanksInBattle -= n;
    lc->allEnemyInLevel -= n;
  } else {
    eg::Warn("BombItem: no level controller; the counters keep the bombed tanks");
  }
  BlowUpTanks(gc);
  gc.CheckEndLevel();
  if (lc) eg::Log("TANKS IN LEVEL AFTER: " + std::to_string(lc->allEnemyInLevel));
}

void BombItem::BlowUpTanks(const GameController& gc) {
  for (const eg::Ref<eg::GameObject>& ref : enemyTanks) {
    eg::GameObject* tank = ref.Get();
    if (!tank) continue;
    // The explosions come from the newest enemy; once it is gone, from the tank itself.
    const Enemy* source = Enemy::instance ? Enemy::instance : tank->GetComponent<Enemy>();
    const int r = scene().random.Range(0, 3);
    const eg::Vector3 at = tank->transform().position();
    if (source)
      scene().Instantiate(source->enemyExplode[static_cast<size_t>(r)], at,
                          eg::Rotation::identity());
    scene().Instantiate(gc.explodeHole, at, transform().rotation());
    scene().Destroy(tank);
  }
}
