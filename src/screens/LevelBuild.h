#pragma once
// The battlefield built behind the closed curtain. The level start, the next level and the
// restart run this one sequence, each with its own steps in its own order: the order of
// creation is the order in which the physics world meets the new objects, so a step moved is
// a different game for the same seed. Part of UIController; the steps act on the live game and
// level controllers.

#include <cstdint>
#include <span>

class UIController;

class LevelBuild {
 public:
  enum class Step : uint8_t {
    DestroyOldBG,
    DestroyOldLevel,
    DestroyBaseProtector,
    InitWallSide,
    InitBackGround,
    InitBaseProtector,
    InitEnemyWave,
    ResetLevelBullet,
    /// The player tank, inert, and its control one second later.
    PlacePlayer,
    /// The level reached joins the passed-levels record, which is stored.
    RecordReachedLevel,
    /// The background rotation moves on one place, 0 after 3.
    NextBackGround,
    /// Bullets, enemies, items and effects of the old level go.
    CheckItemsLeft,
    ResetTotalPoints,
  };
  using enum Step;

  /// From the level select onto an empty field; the side walls stay until the way home.
  static constexpr Step kLevelStart[] = {InitWallSide,   InitBaseProtector, InitEnemyWave,
                                         InitBackGround, ResetLevelBullet,  PlacePlayer};
  /// From a won level; its tank comes when the curtain has opened.
  static constexpr Step kNextLevel[] = {
      DestroyOldBG,    RecordReachedLevel, NextBackGround,    InitBackGround, DestroyBaseProtector,
      DestroyOldLevel, InitEnemyWave,      InitBaseProtector, CheckItemsLeft, ResetTotalPoints};
  /// The lost level again; its background comes when the curtain opens.
  static constexpr Step kRestart[] = {DestroyOldBG,    DestroyOldLevel, DestroyBaseProtector,
                                      InitEnemyWave,   PlacePlayer,     InitBaseProtector,
                                      ResetLevelBullet};

  explicit LevelBuild(UIController& ui) : ui_(ui) {}

  /// Runs `steps` in order. Without the game and level controllers it builds nothing and logs
  /// that `what` needs them.
  void Run(std::span<const Step> steps, const char* what);
  /// `level` joins the passed-levels record unless it is there already; the record is stored.
  void RecordLevel(int level);

 private:
  UIController& ui_;
};
