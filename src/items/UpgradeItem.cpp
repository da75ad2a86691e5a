/*
 * Raises the taker's bullet level up to the cap and swaps the tank's visible body to match. PickUp
 * gives the points and effects first, then raises the level, then passes the seat's resulting
 * level to ShowBody, which finds the sound and log line in kBodies and switches the tank's
 * children.
 */
#include "items/UpgradeItem.h"

#include "combat/TankLayout.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "game/PlayerSeat.h"
#include "services/AudioController.h"

namespace {

// What each raised level plays and logs as its body shows.
struct LevelBody {
  int level;
  const char* sound;
  const char* log;
};
constexpr LevelBody kBodies[] = {
    {2, "upgrade2", "BULLET LV.2"},
    {3, "upgrade3", "BULLET LV.3"},
};

constexpr int kMaxLevel = PlayerTankLayout::kBulletLevels;
constexpr float kBodyFadeSeconds = 0.2f;

// A missing tank or child comes back as null, so callers can skip a body the tank lacks.
eg::GameObject* ChildOf(eg::GameObject* tank, int index) {
  eg::Transform* child = tank ? tank->transform().GetChild(index) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

}  // namespace

void UpgradeItem::PickUp(GameController& gc) {
  AudioController::Play("collect");
  AddPickUpPoints(gc);
  CreateFlash(gc, upgradeEffect);
  PlayerSeat& seat = taker();
  if (eg::GameObject* tank = seat.tank().Get()) {
    eg::Transform& at = tank->transform();
    // The aura is parented to the tank and moves with it; the burst below has no parent and stays
    // where the tank was.
    scene().Instantiate(upgradeEffect2, at.position(), transform().rotation(), &at);
    scene().Instantiate(upgradeEffect3, at.position(), eg::Rotation::Euler(-90, 0, 0));
  }
  // With the cap at 3, level 2 rises to 3, while level 3 stays and has its body shown again.
  if (seat.bulletLevel() <= kMaxLevel - 1) seat.RaiseBulletLevel();
  ShowBody(seat, seat.bulletLevel());
  DestroyItem();
}

void UpgradeItem::ShowBody(PlayerSeat& seat, int level) {
  // A level without a row in kBodies, such as 1, leaves the bodies as they are.
  for (const LevelBody& body : kBodies) {
    if (body.level != level) continue;
    AudioController::Play(body.sound);
    eg::GameObject* tank = seat.tank().Get();
    for (int other = 1; other <= kMaxLevel; ++other)
      if (other != level)
        if (eg::GameObject* child = ChildOf(tank, PlayerTankLayout::BodyChild(other)))
          child->SetActive(false);
    if (eg::GameObject* shown = ChildOf(tank, PlayerTankLayout::BodyChild(level))) {
      shown->SetActive(true);
      if (auto* sprite = shown->GetComponent<eg::SpriteRenderer>())
        eg::Tween::Fade(*sprite, 1, kBodyFadeSeconds);
    }
    eg::Log(body.log);
  }
}
