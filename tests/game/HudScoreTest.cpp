// The running score on the battle HUD, in the real scene.

#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/GameController.h"
#include "screens/UIController.h"
#include "support/SceneRig.h"

TEST(HudScore, TheLeftPanelFollowsTheScoreThroughARestart) {
  eg::LogSinks::SetEcho(false);
  SceneRig r;
  r.scene.Build([](eg::Scene& s) { content::BuildGameScene(s, EG_ASSET_DIR); });
  // The level index is chosen before PlayLevel starts the battle.
  UIController::instance->SetLevelIndex(1);
  UIController::instance->PlayLevel();
  r.scene.RunFor(2.5);

  eg::Transform* label =
      UIController::instance->leftControll->transform().Find("Controls/ScoreText");
  ASSERT_NE(label, nullptr);
  // This reference is kept across the restart below, so the label object itself has to survive
  // RestartGame.
  const eg::Text& text = *label->gameObject().GetComponent<eg::Text>();
  EXPECT_EQ(text.text, "0");
  GameController& gc = *GameController::instance;
  // The score is changed directly, without notifying the HUD; the label picks up the new value
  // during the next frame.
  gc.score += 700;
  r.scene.Frame(eg::Scene::kHeadlessFrame);
  EXPECT_EQ(text.text, "700");
  gc.RestartGame();
  r.scene.Frame(eg::Scene::kHeadlessFrame);
  EXPECT_EQ(text.text, "0");
}
