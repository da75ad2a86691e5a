#pragma once
// The game scene for the power-up tests: crates dropped under the player's tank, sounds, log
// lines and vibrations read from the trace.

#include <string>

#include "combat/Enemy.h"
#include "content/CrateTemplates.h"
#include "content/PhysicsSetup.h"
#include "engine/Animator.h"
#include "engine/Text.h"
#include "game/GameData.h"
#include "support/GameRig.h"

class ItemRig : public GameRig {
 public:
  explicit ItemRig(uint32_t seed = 11) : GameRig(seed) {
    // A popup that stays where it was made, so its place tells where the crate put it.
    scene.templates.Register("Points_500", [](eg::GameObject&) {});
    lifeText = ui->playerLifeText.Get();
    lifeImage = Named("Player_Life_Image").at(0)->GetComponent<eg::Animator>();
    Frames(1);
    trace.clear();  // the launch: its sounds and the switches' feedback
  }

  // ---- Things to place ------------------------------------------------------------------------

  /// The player tank, controllable and past its spawn shield.
  eg::GameObject& BringInPlayer() {
    gc->InitPlayerEffect();
    gc->WaitForInitPlayer();
    RunFor(1.0 + gc->shieldTime + 0.1);
    return *gc->clonePlayer;
  }
  [[nodiscard]] eg::GameObject* tank() const { return gc->clonePlayer.Get(); }
  eg::GameObject* Drop(const std::string& crate, eg::Vector2 at) {
    return scene.Instantiate(crate, at, eg::Rotation::identity());
  }
  /// Drops the crate under the player tank and steps until the overlap has been delivered.
  eg::Ref<eg::GameObject> PickUp(const std::string& crate) {
    eg::Ref<eg::GameObject> item = Drop(crate, tank()->transform().position().xy());
    Step();
    return item;
  }
  Enemy& SpawnEnemy(int kind, eg::Vector2 at) {
    return *scene.Instantiate("Enemy_" + std::to_string(kind), at, {})->GetComponent<Enemy>();
  }

  eg::Text* lifeText = nullptr;
  eg::Animator* lifeImage = nullptr;
};
