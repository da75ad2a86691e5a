#include "items/UpgradeItem.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "services/AudioController.h"

namespace {

// What each raised level shows: children by index of the player tank.
struct LevelBody {
  int level;
  const char* sound;
  int off[2];
  int on;
  const char* log;
};
constexpr LevelBody kBodies[] = {
    {2, "upgrade2", {0, 4}, 3, "BULLET LV.2"},
    {3, "upgrade3", {0, 3}, 4, "BULLET LV.3"},
};

constexpr int kMaxLevel = 3;
constexpr float kBodyFadeSeconds = 0.2f;

eg::GameObject* ChildOf(eg::GameObject* tank, int index) {
  eg::Transform* child = tank ? tank->transform().GetChild(index) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

}  // namespace

void UpgradeItem::PickUp(GameController& gc) {
  AudioController::Play("collect");
  AddPickUpPoints(gc);
  CreateFlash(gc, upgradeEffect);
  if (eg::GameObject* tank = gc.clonePlayer.Get()) {
    eg::Transform& at = tank->transform();
    scene().Instantiate(upgradeEffect2, at.position(), transform().rotation(), &at);
    scene().Instantiate(upgradeEffect3, at.position(), eg::Rotation::Euler(-90, 0, 0));
  }
  if (GameData::GetLevelBullet() <= kMaxLevel - 1) GameData::PlusLevelBullet(1);
  ShowBody(gc, GameData::GetLevelBullet());
  DestroyItem();
}

void UpgradeItem::ShowBody(const GameController& gc, int level) {
  for (const LevelBody& body : kBodies) {
    if (body.level != level) continue;
    AudioController::Play(body.sound);
    eg::GameObject* tank = gc.clonePlayer.Get();
    for (int off : body.off)
      if (eg::GameObject* child = ChildOf(tank, off)) child->SetActive(false);
    if (eg::GameObject* shown = ChildOf(tank, body.on)) {
      shown->SetActive(true);
      if (auto* sprite = shown->GetComponent<eg::SpriteRenderer>())
        eg::Tween::Fade(*sprite, 1, kBodyFadeSeconds);
    }
    eg::Log(body.log);
  }
}
