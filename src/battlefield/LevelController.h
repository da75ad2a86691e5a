#pragma once
// The battlefield of the current level: which level is played, its map template, the enemy
// templates and spawn points, and the counters of enemies to come, on the field and left.

#include <array>
#include <cstdint>
#include <vector>

#include "battlefield/LevelCount.h"
#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"
#include "screens/LevelButtonTemplate.h"

class LevelController : public eg::Behaviour {
 public:
  /// The live controller; set at creation (a later one takes over), cleared when it goes.
  static inline LevelController* instance = nullptr;

  /// Level-select buttons in page order; each carries an IdLevel with the level it starts.
  std::vector<LevelButtonTemplate> listLevelButton;
  /// The level being played or about to be built, 1 to 99.
  int32_t level = 1;
  /// Map templates; indices 1 to 50 are used (0 is unused).
  std::vector<eg::Template> listLevel;
  /// Parent and position of the placed map; without it the map goes to the origin.
  eg::Ref<eg::GameObject> initLevelPos;
  /// The three spawn points; released tanks become their children. A gone point skips the
  /// release that drew it.
  std::array<eg::Ref<eg::GameObject>, 3> initEnemyPos;
  /// "Enemy_1" to "Enemy_4".
  std::array<eg::Template, 4> enemyTank;
  /// One more than the enemy tanks on the field: releases happen while it is 1 to 4, so at
  /// most four tanks are out at once.
  int32_t allEnemyTanksInBattle = 1;
  /// Tanks of each kind still to be released this level.
  int32_t enemyTank1Count = 0;
  int32_t enemyTank2Count = 0;
  int32_t enemyTank3Count = 0;
  int32_t enemyTank4Count = 0;
  /// Enemies of this level not yet destroyed, spawned or not.
  int32_t allEnemyInLevel = 0;

  LevelController();
  void Awake() override;
  /// Stops the release timer of every kind with no tank left to release.
  void Update() override;
  void OnDestroy() override;

  /// Builds the level of `level`: map, counters, spawn timers, HUD counts. Counters of kinds
  /// the level has none of are left as they are (the level's end zeroes them). A level
  /// outside 1 to 99 builds nothing.
  void InitEnemyWave();
  /// Places the map template of `level` under initLevelPos (levels 51 to 99 reuse 1 to 49),
  /// resets the stored bullet level and tracks the level start. A level without a template
  /// places nothing.
  void InitNewLevel();
  /// Removes the placed map at the end of the step; nothing when none is placed.
  void DestroyOldLevel();
  /// Shows the level number and brings in the player tank.
  void TurnToNextLevel();

  /// The map template index of a level: level - kMapCount above kMapCount.
  [[nodiscard]] static int TemplateIndex(int level) {
    return level > kMapCount ? level - kMapCount : level;
  }
  /// The placed map, or nullptr.
  [[nodiscard]] eg::GameObject* placedLevel() const { return cloneLevel.Get(); }

 private:
  /// Releases one tank of `kind` (1 to 4) when the field has room, no freeze holds and the
  /// kind has tanks left, at a random spawn point, with the game's spawn effect; one in ten
  /// light tanks and one in five of the others is made a bonus tank. Fades it in 0.3 s later.
  void WaitForInitEnemyTank(int kind);
  /// Fades in the most recently released tank of `kind`.
  void InitEnemyTank(int kind);
  int32_t& Count(int kind);
  eg::Ref<eg::GameObject>& LastReleased(int kind);

  eg::Ref<eg::GameObject> cloneLevel;
  eg::Ref<eg::GameObject> cloneEnemy;
  eg::Ref<eg::GameObject> cloneEnemy2;
  eg::Ref<eg::GameObject> cloneEnemy3;
  eg::Ref<eg::GameObject> cloneEnemy4;
  // Kinds whose spawn timer may still be pending: the frame hook stops each one only once.
  std::array<bool, 4> spawnTimerSet_{};
};
