// The end of a level and of a game: the end-of-level sequence, the game-over banner and end
// screen, the high score, the restart, and the guards that keep a round from ending twice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battlefield/LevelCount.h"
#include "engine/Log.h"
#include "screens/BattleRig.h"

using rig::BattleRig;
using rig::NotingSdk;
using testing::ElementsAre;

namespace {

/// A battle of `level` with one enemy, one item, one bullet of each kind and a tank.
struct Battle : BattleRig {
  // Builds a field on which each later change can be seen. The tagged objects are named "A " plus
  // their tag, which Left relies on to find them again. Score and protection get values that the
  // tests can tell from a reset, and the level is set before the tank is placed.
  explicit Battle(int level) {
    lc->level = level;
    for (const char* tag :
         {"Enemy", "Item", "Bullet", "Bullet2", "Bullet3", "EnemyBullet", "GameplayEffect"})
      Tagged(std::string("A ") + tag, tag);
    PlacePlayer();
    gc->score = 1200;
    gc->isProtected = true;
    // NotingSdk::calls is static and outlives a Battle, so without this the calls of the previous
    // test or loop pass would show up here. Both records are emptied last, so that they hold only
    // what follows the set-up.
    NotingSdk::calls.clear();
    trace.clear();
  }
  /// The last enemy goes, as the hit handler leaves the counters.
  void LastEnemyDestroyed() {
    // An empty field counts as 1, not 0: the level ends at 0 left in the level and 1 in battle,
    // while 0 and 2 still means one tank on the field.
    lc->allEnemyInLevel = 0;
    lc->allEnemyTanksInBattle = 1;
    gc->CheckEndLevel();
  }
  // CheckGameOver takes no argument, so the loss is announced through stateGame, which has to be
  // set before the call.
  void Lose() {
    gc->stateGame = GameController::state::GAMEOVER;
    gc->CheckGameOver();
  }
  // True while at least one object with the constructor's name is found. The tests run a frame
  // after a clearing step before they ask, so that destroyed objects are really gone.
  [[nodiscard]] bool Left(const char* tag) const { return !Named(std::string("A ") + tag).empty(); }
  [[nodiscard]] bool ControlsOn() const {
    return controllerButtons->GetComponent<eg::CanvasGroup>()->interactable;
  }
};

// The object must carry an Image itself; children are not searched.
float Alpha(eg::GameObject& go) {
  return go.GetComponent<eg::Image>()->color.a;
}

}  // namespace

TEST(LevelEnd, NothingHappensWhileAnEnemyIsLeftInTheLevelOrOnTheField) {
  Battle b(3);
  // Each pair misses the end condition by one counter: 1 and 1 has an enemy left in the level with
  // the field empty, 0 and 2 has one still on the field.
  for (auto [inLevel, inBattle] : {std::pair{1, 1}, std::pair{0, 2}}) {
    b.lc->allEnemyInLevel = inLevel;
    b.lc->allEnemyTanksInBattle = inBattle;
    b.gc->CheckEndLevel();
  }
  b.Frames(1);
  // An empty trace covers sounds and screens at once, since both are recorded there.
  EXPECT_TRUE(b.trace.empty());
  EXPECT_TRUE(b.Left("Enemy"));
  EXPECT_TRUE(b.gc->clonePlayer);
}

TEST(LevelEnd, AWonLevelClearsTheFieldShowsTheTallyAndReports) {
  Battle b(3);
  // A count other than zero, so that the zero expected below proves a reset.
  b.lc->enemyTank2Count = 4;
  // No counter is set first: the rig starts with values that already meet the end condition, so
  // this single check wins the level.
  b.gc->CheckEndLevel();
  b.Frames(1);

  EXPECT_FALSE(b.ControlsOn());
  EXPECT_FALSE(b.scene.input.multiTouchEnabled);
  EXPECT_THAT(b.Traced("sound.stop"), ElementsAre("menuMusic", "menuMusic2"));
  EXPECT_THAT(b.Traced("sound.play"), ElementsAre("victory"));
  EXPECT_THAT(b.Traced("ui.show"), ElementsAre("Total"));
  EXPECT_EQ(b.lc->enemyTank2Count, 0);
  for (const char* tag : {"Enemy", "Item", "Bullet", "Bullet2", "Bullet3", "EnemyBullet"})
    EXPECT_FALSE(b.Left(tag)) << tag;
  // A win leaves running effects in place, unlike a loss, which clears this tag too.
  EXPECT_TRUE(b.Left("GameplayEffect"));
  EXPECT_FALSE(b.gc->clonePlayer);
  EXPECT_FALSE(b.gc->isProtected);
  // The level number is written even though its label is hidden for a won level, as checked
  // further down.
  EXPECT_EQ(b.ui->levelInLevelEnd->text, "3");
  EXPECT_EQ(b.ui->score->text, "1200");
  auto effect = b.Named("TotalEffect(Clone)");
  ASSERT_EQ(effect.size(), 1u);
  EXPECT_EQ(effect[0]->transform().position(), (eg::Vector3{0, 2, 0}));
  EXPECT_EQ(effect[0]->transform().localScale(), (eg::Vector3{2, 2, 2}));
  EXPECT_FALSE(b.ui->btnHome->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->btnRestart->gameObject().activeSelf());
  // Won-level headline; the game-over titles go.
  EXPECT_TRUE(b.ui->completeText->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->congratText->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->levelInLevelEnd->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->titleText_1_End->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->countdowns.empty());  // the tally counts
  // The order matters here: the score is reported before the completed level. The 1200 is the
  // score given by the Battle constructor, which beats the stored high score.
  EXPECT_THAT(NotingSdk::calls,
              ElementsAre("ReportScore eagleguard.highscore 1200", "Completed 3"));
}

TEST(LevelEnd, ButtonTimingFireworksAndAdvertisementByLevel) {
  struct Case {
    int level;
    double buttonAt;
    bool last;
    size_t fireworks;
    double fireworksDone;
    bool advertisement;
  };
  // Level 10 brings the advertisement and the early button, level 11 the late button without one,
  // and the last level swaps the headline and the button and fires seven fireworks instead of
  // three.
  for (Case c : {Case{10, 3.0, false, 3, 0.5, true}, Case{11, 4.5, false, 3, 0.5, false},
                 Case{kLevelCount, 4.5, true, 7, 3.1, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Battle b(c.level);
    b.gc->CheckEndLevel();
    EXPECT_EQ(b.ui->congratText->gameObject().activeSelf(), c.last);
    EXPECT_EQ(b.ui->completeText->gameObject().activeSelf(), !c.last);
    EXPECT_EQ(std::count(NotingSdk::calls.begin(), NotingSdk::calls.end(), "FullScreen"),
              c.advertisement ? 1 : 0);

    // Counts the clones of both kinds together, since the expected totals do not tell them apart.
    auto fireworks = [&] {
      return b.Named("FireWork_0(Clone)").size() + b.Named("FireWork_1(Clone)").size();
    };
    b.Seconds(0.45);
    EXPECT_EQ(fireworks(), 0u);
    // Stops just short of the last firework. For the last level this runs 3.1 - 0.45 - 0.05 = 2.6
    // seconds, to about 3.05; for the others it is practically no time, so the clock stays near
    // 0.45. The next tenth of a second then crosses the mark.
    b.Seconds(c.fireworksDone - 0.45 - 0.05);
    EXPECT_LT(fireworks(), c.fireworks);
    b.Seconds(0.1);
    EXPECT_EQ(fireworks(), c.fireworks);
    if (c.last) {
      EXPECT_EQ(b.Named("FireWork_1(Clone)")[0]->transform().position(), (eg::Vector3{2, 2, 0}));
    }

    // The last level offers the end-of-game button in place of the next-level button; the one not
    // chosen must stay hidden to the end.
    eg::GameObject& shown = c.last ? *b.ui->btnEndGame : b.ui->btnNextLevel->gameObject();
    eg::GameObject& other = c.last ? b.ui->btnNextLevel->gameObject() : *b.ui->btnEndGame;
    // The wait is taken from the scene clock, so the steps already run need no adding up. At level
    // 10 with the clock at 0.55 it is 3.0 - 0.05 - 0.55 plus one frame, about 2.42 seconds, which
    // ends just before the button is due.
    b.Seconds(c.buttonAt - 0.05 - b.scene.time.time + 1.0 / 60);
    EXPECT_FALSE(shown.activeSelf());
    b.Seconds(0.1);
    EXPECT_TRUE(shown.activeSelf());
    // The button fades in: it is active at once but still partly transparent, and fully opaque
    // half a second later.
    EXPECT_LT(Alpha(shown), 1.0f);
    b.Seconds(0.5);
    EXPECT_EQ(Alpha(shown), 1.0f);
    EXPECT_FALSE(other.activeSelf());
  }
}

TEST(LevelEnd, TheLastTwoEnemiesDestroyedInOneFrameEndTheLevelOnce) {
  Battle b(5);
  b.lc->allEnemyInLevel = 2;
  b.lc->allEnemyTanksInBattle = 3;
  // Two hits in the same physics step, each followed by the check, then a stray second
  // contact of the last tank.
  b.lc->allEnemyInLevel = 1;
  b.lc->allEnemyTanksInBattle = 2;
  b.gc->CheckEndLevel();
  // One enemy is still left, with counters 1 and 2, so the first check must not end the level.
  EXPECT_TRUE(b.trace.empty());
  b.LastEnemyDestroyed();
  // The counters still read 0 and 1, so the end condition holds a second time. Only the memory
  // that the round has ended can stop a second tally, sound and set of fireworks.
  b.gc->CheckEndLevel();
  b.Seconds(5);
  EXPECT_EQ(b.Count("ui.show", "Total"), 1);
  EXPECT_EQ(b.Count("sound.play", "victory"), 1);
  EXPECT_EQ(b.Named("TotalEffect(Clone)").size(), 1u);
  EXPECT_EQ(b.Named("FireWork_0(Clone)").size(), 1u);
}

TEST(LevelEnd, AWonLevelStaysWonWhenTheBaseIsHitAfterwards) {
  Battle b(4);
  b.LastEnemyDestroyed();
  b.Frames(1);
  // A bullet fired before the last kill would have reached the base: it is gone.
  EXPECT_FALSE(b.Left("EnemyBullet"));
  EXPECT_FALSE(b.Left("Bullet"));
  // A hit in the same step as the last kill is ignored, and the state is put back.
  eg::LogCapture log;
  // The loss arrives after the win has been settled. CheckGameOver has to refuse it and also undo
  // the GAMEOVER that Lose has just written, or the game would go on in the wrong state.
  b.Lose();
  EXPECT_EQ(b.gc->stateGame, GameController::state::PLAY);
  EXPECT_TRUE(log.Contains("GameController: game over ignored, the round has already ended"));
  // Five seconds go past both the 3 seconds at which a lost game would open its end screen and the
  // latest time, 4.5 seconds, at which the next-level button appears.
  b.Seconds(5);
  EXPECT_EQ(b.Count("ui.show", "GameOver"), 0);
  EXPECT_EQ(b.Count("sound.play", "gameover"), 0);
  EXPECT_EQ(b.Count("sound.play", "lose"), 0);
  EXPECT_TRUE(b.ui->btnNextLevel->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->btnRestart->gameObject().activeSelf());
}

TEST(GameOver, ClearsTheFieldAndWindsDownToTheEndScreen) {
  Battle b(6);
  // This object has no tag from the list, so it is checked through its own reference, which turns
  // false once the object is destroyed.
  const eg::Ref<eg::GameObject> freeze = b.scene.CreateObject("Freeze_Effect(Clone)");
  b.gc->cantMove = true;
  b.lc->allEnemyInLevel = 7;
  b.lc->allEnemyTanksInBattle = 3;
  b.lc->enemyTank1Count = 2;
  b.lc->enemyTank4Count = 1;
  // A respawn is already pending when the game is lost. If it were not cancelled, a new tank would
  // appear half a second into the game-over banner.
  b.ui->Invoke("CallFunctionInitPlayer", 0.5f);
  b.Lose();
  b.Frames(1);

  for (const char* tag :
       {"Enemy", "Item", "Bullet", "Bullet2", "Bullet3", "EnemyBullet", "GameplayEffect"})
    EXPECT_FALSE(b.Left(tag)) << tag;
  EXPECT_FALSE(freeze);
  EXPECT_FALSE(b.gc->cantMove);
  EXPECT_FALSE(b.gc->clonePlayer);
  EXPECT_FALSE(b.ui->IsInvoking("CallFunctionInitPlayer"));
  EXPECT_FALSE(b.gc->isProtected);
  EXPECT_EQ(b.lc->enemyTank1Count + b.lc->enemyTank4Count, 0);
  EXPECT_EQ(b.lc->allEnemyInLevel, 7);  // kept until a restart
  EXPECT_EQ(b.lc->allEnemyTanksInBattle, 3);
  EXPECT_FALSE(b.ControlsOn());
  EXPECT_FALSE(b.scene.input.multiTouchEnabled);
  EXPECT_TRUE(b.ui->levelInLevelEnd->gameObject().activeSelf());
  EXPECT_TRUE(b.ui->titleText_2_End->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->completeText->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->congratText->gameObject().activeSelf());
  // Only the failure is reported at first; the score and the advertisement wait for the end
  // screen.
  EXPECT_THAT(NotingSdk::calls, ElementsAre("Failed 6"));
  EXPECT_THAT(b.Traced("ui.hide"), ElementsAre("WarningUI"));
  EXPECT_THAT(b.Traced("ui.show"), ElementsAre("GameOver"));
  EXPECT_THAT(b.Traced("sound.play"), ElementsAre("gameover"));

  // The banner closes in, waits, and leaves.
  auto y = [](const eg::Ref<eg::Image>& banner) { return banner->transform().localPosition().y; };
  // Together with the single frame above this is about 1.07 seconds, when the two halves have come
  // to rest. The next step leads to about 2.57, after they have left, and the last to about 3.07,
  // just past the opening of the end screen.
  b.Seconds(1.05);
  EXPECT_EQ(y(b.ui->gameOverText1), 120);
  EXPECT_EQ(y(b.ui->gameOverText2), -50);
  b.Seconds(1.5);
  EXPECT_EQ(y(b.ui->gameOverText1), 450);
  EXPECT_EQ(y(b.ui->gameOverText2), -450);
  EXPECT_EQ(b.Count("ui.show", "Total"), 0);

  // t = 3: the end screen of a lost game.
  b.Seconds(0.5);
  // The trace is not cleared in between, so these lists repeat the entries from the start of the
  // loss and add the new ones behind them.
  EXPECT_THAT(b.Traced("ui.hide"), ElementsAre("WarningUI", "GameOver"));
  EXPECT_THAT(b.Traced("ui.show"), ElementsAre("GameOver", "Total"));
  EXPECT_THAT(b.Traced("sound.stop"), ElementsAre("menuMusic", "menuMusic2"));
  EXPECT_THAT(b.Traced("sound.play"), ElementsAre("gameover", "lose"));
  EXPECT_EQ(b.ui->levelInLevelEnd->text, "6");
  EXPECT_EQ(b.ui->score->text, "1200");
  EXPECT_FALSE(b.ui->btnNextLevel->gameObject().activeSelf());
  EXPECT_TRUE(b.ui->btnHome->gameObject().activeSelf());
  EXPECT_TRUE(b.ui->btnRestart->gameObject().activeSelf());
  EXPECT_FALSE(b.ui->countdowns.empty());
  // Odd level, yet a lost game always shows an advertisement.
  EXPECT_THAT(NotingSdk::calls,
              ElementsAre("Failed 6", "ReportScore eagleguard.highscore 1200", "FullScreen"));
}

TEST(GameOver, RunsOnceWhenTheBaseAndTheLastLifeGoTogether) {
  Battle b(2);
  b.Lose();
  // The second loss comes before any frame has run, so the guard has to work within the same step
  // and not only after the banner has started.
  b.Lose();
  b.Seconds(4);
  EXPECT_EQ(b.Count("ui.show", "GameOver"), 1);
  EXPECT_EQ(b.Count("ui.show", "Total"), 1);
  EXPECT_EQ(b.Count("sound.play", "lose"), 1);
  EXPECT_EQ(std::count(NotingSdk::calls.begin(), NotingSdk::calls.end(), "Failed 2"), 1);
  // A late level-end check after the loss does not turn it into a win.
  b.lc->allEnemyInLevel = 0;
  b.lc->allEnemyTanksInBattle = 1;
  b.gc->CheckEndLevel();
  EXPECT_EQ(b.Count("sound.play", "victory"), 0);
  EXPECT_FALSE(b.ui->btnNextLevel->gameObject().activeSelf());
}

TEST(HighScore, IsStoredOnlyWhenBeatenAndAlwaysShown) {
  struct Case {
    int stored, score;
    bool written;
    const char* shown;
  };
  // A higher score, an equal one and a lower one. Equal counts as not beaten: 700 against 700
  // writes nothing.
  for (Case c :
       {Case{500, 700, true, "700"}, Case{700, 700, false, "700"}, Case{900, 700, false, "900"}}) {
    for (bool won : {true, false}) {
      SCOPED_TRACE(std::to_string(c.stored) + (won ? " won" : " lost"));
      Battle b(3);
      b.table.SetInt("HighScore", c.stored);
      b.gc->score = c.score;
      // Cleared again because the stored value was put in after the constructor's own clearing,
      // and that write must not be counted as the game's.
      b.trace.clear();
      if (won) {
        b.LastEnemyDestroyed();
      } else {
        b.Lose();
        // A lost game handles the high score only with its end screen at 3 seconds, while a won
        // one does it within the check itself.
        b.Seconds(3.1);
      }
      EXPECT_EQ(b.Count("settings.write", "HighScore"), c.written ? 1 : 0);
      EXPECT_EQ(b.table.GetInt("HighScore"), std::max(c.stored, c.score));
      EXPECT_EQ(b.ui->highScore->text, c.shown);
      // On a win the score report is the first call; on a loss "Failed 3" comes before it, so the
      // report is the second. What is reported is the higher of the two scores, not the one just
      // played.
      EXPECT_EQ(NotingSdk::calls[won ? 0 : 1],
                "ReportScore eagleguard.highscore " + std::string(c.shown));
    }
  }
}

TEST(Restart, ResetsTheGameAndReplaysTheLostLevel) {
  Battle b(37);
  // This and the values below all differ from what a restart leaves, so that each reset can be
  // seen.
  b.gc->orderBG = 2;
  b.gc->countLevel = 2;
  b.gc->playerLifeCount = 0;
  b.gc->enemy3Killed = 4;
  b.gc->enemy3killedScore = 1600;
  b.gc->totalEnemyKilled = 4;
  b.lc->allEnemyInLevel = 9;
  b.lc->allEnemyTanksInBattle = 3;
  b.gc->InitBackGround();
  b.scene.templates.Register("Map37", [](eg::GameObject&) {});
  // The level number is used directly as the index, so 38 entries are needed for entry 37 to
  // exist.
  b.lc->listLevel.assign(38, {});
  b.lc->listLevel[37] = {"Map37"};
  b.lc->InitNewLevel();
  // Held as a reference so that the old map can be told from its successor, which has the same
  // name.
  const eg::Ref<eg::GameObject> oldMap = b.lc->placedLevel();
  b.Lose();
  b.Seconds(3.1);

  b.table.SetInt("CountLevel", 3);
  b.gc->stateGame = GameController::state::PLAY;  // as the restart button does
  b.gc->RestartGame();
  EXPECT_EQ(b.Traced("ui.hide").back(), "Total");
  EXPECT_EQ(b.gc->playerLifeCount, 3);
  EXPECT_EQ(b.gc->score, 0);
  EXPECT_EQ(b.gc->orderBG, 0);
  EXPECT_EQ(b.gc->countLevel, 0);
  EXPECT_EQ(b.gc->enemy3Killed + b.gc->enemy3killedScore + b.gc->totalEnemyKilled, 0);
  // This is the value for an empty field, not one enemy.
  EXPECT_EQ(b.lc->allEnemyTanksInBattle, 1);
  EXPECT_EQ(b.ui->playerLifeText->text, "3");
  EXPECT_EQ(b.ui->levelText->text, "37");
  EXPECT_EQ(b.ui->levelInChangingScreen->text, "37");
  EXPECT_TRUE(b.ui->upCurtain->activeSelf());
  EXPECT_TRUE(b.ui->levelTextInChangingScreen->gameObject().activeSelf());

  b.Seconds(1.05);  // closed
  EXPECT_EQ(b.ui->upCurtain->transform().localPosition().y, 200);
  EXPECT_EQ(b.ui->downCurtain->transform().localPosition().y, -200);
  // The old background stays until the curtain has closed, so that the player does not see it
  // vanish.
  EXPECT_EQ(b.Named("Background_2(Clone)").size(), 1u);

  b.Seconds(0.3);  // t = 1.35: the old battlefield is gone, base and tank are back
  EXPECT_TRUE(b.Named("Background_2(Clone)").empty());
  EXPECT_EQ(b.Named("Base(Clone)").size(), 1u);
  ASSERT_NE(b.lc->placedLevel(), nullptr);
  EXPECT_FALSE(oldMap);  // the old copy is gone, a fresh one stands
  EXPECT_EQ(b.Named("Map37(Clone)").size(), 1u);
  EXPECT_GT(b.lc->allEnemyInLevel, 0);  // the wave of level 37 again
  ASSERT_TRUE(b.gc->clonePlayer);
  EXPECT_FALSE(b.gc->clonePlayer->GetComponent<PlayerController>()->enabled());
  EXPECT_EQ(b.table.GetInt("CountLevel"), 1);
  EXPECT_FALSE(b.scene.input.multiTouchEnabled);

  b.Seconds(0.7);  // t = 2.05: controls back, the first background, the curtain opens
  EXPECT_TRUE(b.scene.input.multiTouchEnabled);
  EXPECT_TRUE(b.ControlsOn());
  EXPECT_EQ(b.Named("Background_0(Clone)").size(), 1u);

  b.Seconds(0.3);  // t = 2.35: the tank is in control
  EXPECT_TRUE(b.gc->clonePlayer->GetComponent<PlayerController>()->enabled());

  b.Seconds(0.7);  // t = 3.05: the curtain is gone, the level unchanged
  EXPECT_EQ(b.ui->upCurtain->transform().localPosition().y, 650);
  EXPECT_FALSE(b.ui->upCurtain->activeSelf());
  EXPECT_FALSE(b.ui->downCurtain->activeSelf());
  EXPECT_FALSE(b.ui->levelInChangingScreen->gameObject().activeSelf());
  EXPECT_EQ(b.lc->level, 37);

  // The new round can be lost again.
  b.trace.clear();
  // This loss counts only if the restart has also released the guard that lets a round end once.
  b.Lose();
  EXPECT_EQ(b.Count("ui.show", "GameOver"), 1);
}
