#pragma once
// The game scene for the battlefield tests: the level, game and screen controllers with the
// real maps, enemy kinds and HUD texts.

#include <string>

#include "battlefield/BonusTank.h"
#include "battlefield/BounusController.h"
#include "content/LevelTemplates.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "game/GameData.h"
#include "support/GameRig.h"

class BattlefieldRig : public GameRig {
 public:
  LevelController* level = nullptr;
  GameController* game = nullptr;

  BattlefieldRig() : GameRig(7) {
    level = lc;
    game = gc;
    Frames(1);
  }

  void Run(double seconds) { scene.RunFor(seconds); }
  [[nodiscard]] int EnemiesOnField() const {
    return static_cast<int>(scene.FindGameObjectsWithTag("Enemy").size());
  }
};
