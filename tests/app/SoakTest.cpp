// The bot plays twenty levels in a row with the whole game scene. It cannot lose (its tank is
// always shielded and the eagle takes no hits), so the run is long; the level counters must
// keep their rules all the way.

#include <gtest/gtest.h>

#include "battlefield/EnemyWaveTable.h"
#include "battlefield/LevelController.h"
#include "bot/AutoPilot.h"
#include "content/GameScene.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "game/GameController.h"
#include "screens/UIController.h"
#include "support/ContentErrors.h"
#include "support/TempDir.h"

namespace {

// Test-only: keeps the player's shield up and takes the eagle out of the line of fire.
class Invulnerable : public eg::Behaviour {
 public:
  void Update() override {
    if (GameController::instance) GameController::instance->isShield = true;
    if (eg::GameObject* base = scene().Find("Base(Clone)"))
      if (auto* collider = base->GetComponent<eg::BoxCollider2D>()) collider->SetEnabled(false);
  }
};

}  // namespace

TEST(Soak, TheBotPlaysTwentyLevelsAndTheCountersKeepTheirRules) {
  eg::LogSinks::SetEcho(false);
  TempDir dir;
  eg::SettingsTable table(dir.path());
  eg::Scene scene(3);
  scene.SetSettings(&table);
  std::vector<std::string> contentErrors;
  scene.trace.SetSink([&](const eg::Trace::Json& r) {
    if (std::string e = content_errors::InRecord(r); !e.empty()) contentErrors.push_back(e);
  });
  scene.Build([](eg::Scene& s) { content::BuildGameScene(s, EG_ASSET_DIR); });
  scene.CreateObject("AutoPilot").AddComponent<AutoPilot>();
  scene.CreateObject("Invulnerable").AddComponent<Invulnerable>();
  UIController& ui = *UIController::instance;
  ui.SetLevelIndex(1);
  ui.PlayLevel();

  LevelController& lc = *LevelController::instance;
  GameController& gc = *GameController::instance;
  int levelsWon = 0;
  const int lastLevel = 20;
  const long maxFrames = 60L * 60 * 60;  // an hour of play at most
  for (long frame = 0; frame < maxFrames && levelsWon < lastLevel; ++frame) {
    scene.Frame(eg::Scene::kHeadlessFrame);
    const int onField = static_cast<int>(scene.FindGameObjectsWithTag("Enemy").size());
    ASSERT_LE(onField, 4) << "level " << lc.level << ", frame " << frame;
    ASSERT_EQ(lc.allEnemyTanksInBattle, onField + 1) << "level " << lc.level << ", frame " << frame;
    ASSERT_GE(lc.allEnemyInLevel, 0) << "level " << lc.level;
    ASSERT_NE(gc.stateGame, GameController::state::GAMEOVER) << "level " << lc.level;
    // Every destroyed tank counted once: kills and tanks still to come make up the wave
    // (between two levels, behind the curtain, the counters change hands).
    const bool between = ui.upCurtain && ui.upCurtain->activeSelf();
    if (auto wave = EnemyWaveTable::ForLevel(lc.level); wave && lc.placedLevel() && !between) {
      ASSERT_EQ(gc.totalEnemyKilled + lc.allEnemyInLevel, wave->total()) << "level " << lc.level;
    }

    eg::Button* next = ui.btnNextLevel.Get();
    if (next && next->gameObject().activeInHierarchy() && lc.allEnemyInLevel == 0) {
      ++levelsWon;
      if (levelsWon < lastLevel) ui.ButtonNextLevel();
    }
  }
  EXPECT_EQ(levelsWon, lastLevel);
  EXPECT_EQ(contentErrors, std::vector<std::string>{});
  EXPECT_EQ(lc.level, lastLevel);
}
