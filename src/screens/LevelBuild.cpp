/*
 * Turns a list of steps into calls on the game and level controllers, one after another within a
 * single call, and keeps the record of levels reached. The step lists hold the order; the switch
 * only maps each step to its call. Recording works on the controller's copy in memory and stores
 * it each time.
 */
#include "screens/LevelBuild.h"

#include <string>

#include "battlefield/LevelController.h"
#include "engine/Log.h"
#include "game/GameController.h"
#include "game/GameData.h"
#include "screens/UIController.h"

void LevelBuild::Run(std::span<const Step> steps, const char* what) {
  GameController* gc = GameController::instance;
  LevelController* lc = LevelController::instance;
  // Both are checked before the first step, so a missing controller never leaves a field half
  // built.
  if (!gc || !lc) {
    eg::Warn(std::string("UIController: ") + what + " needs the game and level controllers");
    return;
  }
  // Each break leaves the switch, not the loop.
  for (Step step : steps) switch (step) {
      case DestroyOldBG:
        gc->DestroyOldBG();
        break;
      case DestroyOldLevel:
        lc->DestroyOldLevel();
        break;
      case DestroyBaseProtector:
        gc->DestroyBaseProtector();
        break;
      case InitWallSide:
        gc->InitWallSide();
        break;
      case InitBackGround:
        gc->InitBackGround();
        break;
      case InitBaseProtector:
        gc->InitBaseProtector();
        break;
      case InitEnemyWave:
        lc->InitEnemyWave();
        break;
      case ResetLevelBullet:
        GameData::ResetLevelBullet();
        break;
      case PlacePlayer:
        gc->InitPlayerEffect();
        gc->WaitForInitPlayer();
        break;
      case RecordReachedLevel:
        // Takes the level as it stands at this step, so the caller sets it before Run.
        RecordLevel(lc->level);
        break;
      case NextBackGround:
        gc->countLevel += 1;
        gc->orderBG += 1;
        // Both counters run 0, 1, 2, 3 and then return to 0 together.
        if (gc->countLevel > 3) gc->countLevel = gc->orderBG = 0;
        break;
      case CheckItemsLeft:
        ui_.CheckItemsLeft();
        break;
      case ResetTotalPoints:
        gc->ResetTotalPoints();
        break;
    }
}

void LevelBuild::RecordLevel(int level) {
  // A level started without the level select has no record in memory yet: take the stored
  // one, so appending never drops the player's progress.
  LevelPassed& record = ui_.listLevel;
  if (record.listLevelPassed.empty()) record = LevelPassed::LoadStored();
  // A new record starts with level 1, so reaching level 5 first stores 1 and 5.
  if (record.listLevelPassed.empty()) record.listLevelPassed.push_back(1);
  // Reaching a level again must not grow the record without bound.
  if (!record.Contains(level)) record.listLevelPassed.push_back(level);
  record.Store();
}
