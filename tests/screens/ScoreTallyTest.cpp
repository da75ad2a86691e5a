// The score tally: nine figures counted up from 0 on a fixed step, one enemy kind after the
// other, and its two headlines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "screens/BattleRig.h"
#include "screens/TwoPlayerTally.h"
#include "toolkit/Countdowns.h"

using rig::BattleRig;

namespace {

/// Every value each tally text shows, frame by frame.
struct Watched {
  std::vector<std::vector<int>> seen;
  std::vector<eg::Ref<eg::Text>> texts;
  explicit Watched(UIController& ui)
      : texts{ui.enemy1KilledScoreText, ui.enemy1KilledText,      ui.enemy2KilledScoreText,
              ui.enemy2KilledText,      ui.enemy3KilledScoreText, ui.enemy3KilledText,
              ui.enemy4KilledScoreText, ui.enemy4KilledText,      ui.totalEnemyKilledText} {
    seen.resize(texts.size());
  }
  void Note() {
    for (size_t i = 0; i < texts.size(); ++i) {
      const int v = std::stoi(texts[i]->text);
      if (seen[i].empty() || seen[i].back() != v) seen[i].push_back(v);
    }
  }
  /// What text `i` shows now.
  [[nodiscard]] std::string Final(size_t i) const { return texts[i]->text; }
};

void Kills(GameController& gc, int k1, int k2, int k3, int k4) {
  gc.enemy1Killed = k1;
  gc.enemy2Killed = k2;
  gc.enemy3Killed = k3;
  gc.enemy4Killed = k4;
  gc.enemy1killedScore = k1 * 100;
  gc.enemy2killedScore = k2 * 200;
  gc.enemy3killedScore = k3 * 400;
  gc.enemy4killedScore = k4 * 500;
  gc.totalEnemyKilled = k1 + k2 + k3 + k4;
}

}  // namespace

TEST(ScoreTally, CountsEachKindInTurnToTheExactFiguresWhilePaused) {
  BattleRig r;
  r.lc->level = 12;
  Kills(*r.gc, 5, 0, 3, 7);
  r.scene.time.timeScale = 0;  // the tally runs over a paused game
  r.ui->ShowScore();
  for (const eg::Ref<eg::Text>& t : Watched(*r.ui).texts) EXPECT_EQ(t->text, "0");

  Watched w(*r.ui);
  std::vector<int> doneAt(9, -1);
  const std::vector<std::string> finals = {"500", "5", "0", "0", "1200", "3", "3500", "7", "15"};
  int kind1GoneAt = -1;
  for (int frame = 1; frame <= 300; ++frame) {
    r.Frames(1);
    w.Note();
    if (kind1GoneAt < 0 && !r.ui->countdowns[0] && !r.ui->countdowns[1]) kind1GoneAt = frame;
    for (size_t i = 0; i < 9; ++i)
      if (doneAt[i] < 0 && w.Final(i) == finals[i] && finals[i] != "0") doneAt[i] = frame;
  }
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(w.Final(i), finals[i]) << "row " << i;
    // Rising, never past the target.
    for (size_t k = 1; k < w.seen[i].size(); ++k) EXPECT_GT(w.seen[i][k], w.seen[i][k - 1]);
  }
  EXPECT_EQ(w.seen[2], (std::vector<int>{0}));  // a counter of 0 stays "0" throughout
  // Large figures reach their target only at the end of their second: kind 1 within 61
  // ticks, kind 3 a second after its 2.25 s delay, kind 4 after 3.25 + 1; the total of a
  // level above 10 is done by 3.5 + 1.
  EXPECT_EQ(kind1GoneAt, 61);  // the last of 61 fixed ticks passes exactly the target
  EXPECT_LE(doneAt[0], 61);
  EXPECT_GT(doneAt[0], 55);
  EXPECT_LE(doneAt[4], 135 + 61);
  EXPECT_GT(doneAt[4], 135 + 55);
  EXPECT_LE(doneAt[6], 195 + 61);
  EXPECT_GT(doneAt[6], 195 + 55);
  EXPECT_LE(doneAt[8], 210 + 61);
  // Every countdown has removed itself.
  for (const eg::Ref<Countdown>& c : r.ui->countdowns) EXPECT_FALSE(c);
}

TEST(ScoreTally, TheTotalWaitsLongerOnLaterLevels) {
  struct Case {
    int level;
    int delayFrames;
  };
  for (Case c : {Case{1, 90}, Case{2, 150}, Case{10, 150}, Case{11, 210}}) {
    BattleRig r;
    r.lc->level = c.level;
    Kills(*r.gc, 40, 0, 0, 0);
    r.ui->ShowScore();
    r.Frames(c.delayFrames);
    EXPECT_EQ(r.ui->totalEnemyKilledText->text, "0") << "level " << c.level;
    r.Frames(2);
    EXPECT_NE(r.ui->totalEnemyKilledText->text, "0") << "level " << c.level;
  }
}

TEST(ScoreTally, ReadsTheCountersWhenItStartsAndStopsWhereItIsWhenDestroyed) {
  BattleRig r;
  Kills(*r.gc, 20, 0, 0, 0);
  r.ui->ShowScore();
  r.gc->enemy1Killed = 99;  // too late for this tally
  r.Frames(20);
  const std::string reached = r.ui->enemy1KilledText->text;
  EXPECT_NE(reached, "0");
  EXPECT_NE(reached, "20");
  ASSERT_EQ(r.ui->countdowns.size(), 9u);
  for (const eg::Ref<Countdown>& c : r.ui->countdowns) Countdowns::Destroy(c);
  r.Frames(120);
  EXPECT_EQ(r.ui->enemy1KilledText->text, reached);
  EXPECT_EQ(r.ui->enemy2KilledText->text, "0");
  EXPECT_EQ(r.ui->totalEnemyKilledText->text, "0");

  // A second tally adds its countdowns to the list.
  r.ui->ShowScore();
  EXPECT_EQ(r.ui->countdowns.size(), 18u);
  r.Frames(61);
  EXPECT_EQ(r.ui->enemy1KilledText->text, "99");
}

TEST(ScoreTally, HeadlinesOfAWonLevelTheLastLevelAndALostGame) {
  BattleRig r;
  auto on = [&](auto& widget) { return widget->gameObject().activeSelf(); };
  for (int level : {1, 98, 99}) {
    r.lc->level = level;
    r.ui->ChangingTextNextLevel();
    EXPECT_EQ(on(r.ui->completeText), level < 99) << level;
    EXPECT_EQ(on(r.ui->congratText), level == 99) << level;
    EXPECT_FALSE(on(r.ui->levelInLevelEnd) || on(r.ui->titleText_1_End) ||
                 on(r.ui->titleText_2_End));
  }
  r.ui->ChangingTextGameOver();
  EXPECT_FALSE(on(r.ui->completeText) || on(r.ui->congratText));
  EXPECT_TRUE(on(r.ui->levelInLevelEnd) && on(r.ui->titleText_1_End) && on(r.ui->titleText_2_End));
}

TEST(ScoreTally, TwoPlayersSideBySideAndBackToOneColumn) {
  BattleRig r;
  Kills(*r.gc, 5, 2, 0, 1);
  r.gc->players.Join(false);
  r.gc->players.two.kills = {2, 2, 0, 0};  // of the level's 5, 2, 0, 1
  r.ui->ShowScore();
  r.Frames(360);
  TwoPlayerTally* two = r.ui->twoPlayerTally.Get();
  ASSERT_NE(two, nullptr);
  const std::vector<std::string> first = {
      r.ui->enemy1KilledText->text, r.ui->enemy1KilledScoreText->text, r.ui->enemy2KilledText->text,
      r.ui->enemy4KilledScoreText->text, r.ui->totalEnemyKilledText->text};
  EXPECT_EQ(first, (std::vector<std::string>{"3", "300", "0", "500", "4"}));
  const std::vector<std::string> second = {two->kills[0]->text, two->points[0]->text,
                                           two->kills[1]->text, two->points[1]->text,
                                           two->total->text};
  EXPECT_EQ(second, (std::vector<std::string>{"2", "200", "2", "400", "4"}));
  EXPECT_TRUE(two->total->gameObject().activeSelf());
  const eg::Vector2 twoAt =
      r.ui->enemy1KilledText->gameObject().GetComponent<eg::RectTransform>()->anchoredPosition();
  EXPECT_LT(twoAt.x, 0) << "player 1's column is on the left";

  // Home: one player again, one column of the level's own counts.
  r.gc->players.Leave();
  r.ui->ShowScore();
  r.Frames(360);
  EXPECT_EQ(r.ui->enemy1KilledText->text, "5");
  EXPECT_FALSE(two->total->gameObject().activeSelf());
  const eg::Vector2 oneAt =
      r.ui->enemy1KilledText->gameObject().GetComponent<eg::RectTransform>()->anchoredPosition();
  EXPECT_EQ(oneAt, (eg::Vector2{-90, 150}));
}
