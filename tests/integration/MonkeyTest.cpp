#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

#include "engine/Button.h"
#include "engine/Joystick.h"
#include "screens/ScreenRig.h"

namespace {

long EnvOr(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// Words of the game's complaint lines: a content or state fault, never a player's doing.
bool IsError(const std::string& line) {
  for (const char* word : {"cannot", "could not", "needs the", "error", "damaged",
                           "Settings:", "LevelPassed:", "GameData:", "unknown", "missing",
                           "no sprite", "no screen controller", "no level controller"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

// A player who does anything at all, seeded: presses on whatever button shows, taps anywhere,
// drags (the on-screen joystick among the rest), holds keys and tilts the gamepad stick.
class Monkey {
 public:
  Monkey(ScreenRig& rig, uint32_t seed) : r_(rig), random_(seed) {}

  void Act() {
    const int kind = Pick(0, 99);
    eg::Input& input = r_.scene.input;
    if (kind < 35) {
      if (eg::GameObject* button = AnyButton()) return Press(Centre(*button));
    }
    if (kind < 55) return Press(Anywhere());
    if (kind < 70) {
      eg::Joystick* stick = r_.ui->moveJoyStick.Get();
      const eg::Vector2 from = stick && Pick(0, 1) ? Centre(stick->gameObject()) : Anywhere();
      input.PointerDown(from);
      for (int step = Pick(1, 6); step > 0; --step) {
        r_.Frames(1);
        input.PointerMove(from + eg::Vector2{Real(-200, 200), Real(-200, 200)});
      }
      r_.Frames(Pick(1, 20));
      input.PointerUp();
      return;
    }
    if (kind < 85) {
      const auto key = static_cast<eg::Key>(Pick(0, static_cast<int>(eg::Key::Count) - 1));
      input.SetKey(key, true);
      r_.Frames(Pick(1, 30));
      input.SetKey(key, false);
      return;
    }
    input.gamepad.connected = true;
    input.gamepad.stick = {Real(-1, 1), Real(-1, 1)};
    if (Pick(0, 3) == 0) input.gamepad.stick = {};
  }

  [[nodiscard]] int Pick(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
  }

 private:
  float Real(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
  }
  eg::Vector2 Anywhere() {
    return {Real(0, static_cast<float>(r_.scene.screen.width)),
            Real(0, static_cast<float>(r_.scene.screen.height))};
  }
  static eg::Vector2 Centre(const eg::GameObject& widget) {
    const auto* rect = widget.GetComponent<eg::RectTransform>();
    return rect ? rect->ScreenRect().center() : eg::Vector2{};
  }
  void Press(eg::Vector2 at) {
    r_.scene.input.PointerDown(at);
    r_.Frames(Pick(1, 3));
    r_.scene.input.PointerUp();
  }
  // Any button that shows now and would take a press.
  eg::GameObject* AnyButton() {
    std::vector<eg::GameObject*> ready;
    for (eg::Transform* root : r_.scene.roots())
      for (eg::Button* b : root->gameObject().GetComponentsInChildren<eg::Button>())
        if (b->isActiveAndEnabled() && b->IsInteractable()) ready.push_back(&b->gameObject());
    return ready.empty() ? nullptr : ready[Pick(0, static_cast<int>(ready.size()) - 1)];
  }

  ScreenRig& r_;
  std::mt19937 random_;
};

eg::Button* ShownButton(ScreenRig& r, std::string_view name) {
  for (eg::Transform* root : r.scene.roots())
    for (eg::Button* b : root->gameObject().GetComponentsInChildren<eg::Button>())
      if (b->gameObject().name == name && b->isActiveAndEnabled()) return b;
  return nullptr;
}

// From wherever the monkey left the game, a player can always get back to the title: through
// the advertisement's close button, the tutorial's and the settings' exits, the level select's way
// back, the home buttons of the pause panel and the tallies, pausing a battle first. Gives "" when
// there, what shows when not.
std::string BackToTitle(ScreenRig& r) {
  // Hands off: whatever the monkey held is let go (the game's own input switches stay).
  eg::Input& input = r.scene.input;
  if (input.pointer.down) input.PointerUp();
  for (int key = 0; key < static_cast<int>(eg::Key::Count); ++key)
    input.SetKey(static_cast<eg::Key>(key), false);
  input.gamepad.stick = {};
  for (int attempt = 0; attempt < 40; ++attempt) {
    r.Seconds(1.2);
    if (r.Shown("Start") && !r.Blocking()) return "";
    // The ways out a player sees, innermost first.
    for (const char* name : {"btnCloseAd", "BtnExitTutorial", "BtnBack", "BtnBackToMenu",
                             "BtnHomeInPause", "BtnHome", "BtnEndGame", "BtnPause"}) {
      eg::Button* button = ShownButton(r, name);
      if (button && button->IsInteractable()) {
        r.Click(button);
        break;
      }
    }
  }
  // Stuck: what shows, for the failure's message.
  std::string state = "shown:";
  for (const char* screen : {"Start", "Pause", "TutorialUI", "Total", "GameOver", "WarningUI"})
    if (r.Shown(screen)) state += std::string(" ") + screen;
  state += r.Blocking() ? "; blocking layer up" : "";
  state += "; time scale " + std::to_string(r.scene.time.timeScale) + "; pressable:";
  for (eg::Transform* root : r.scene.roots())
    for (eg::Button* b : root->gameObject().GetComponentsInChildren<eg::Button>())
      if (b->isActiveAndEnabled() && b->IsInteractable()) state += " " + b->gameObject().name;
  return state;
}

// A seeded stream of random input over every screen: nothing crashes, nothing complains, the
// counters keep their rules, the high score never falls and the title is always reachable again.
// EG_MONKEY_EVENTS sets the length (scripts/monkey-test.sh runs 100000 under the sanitizers).
TEST(MonkeyTest, RandomInputNeverBreaksTheGame) {
  const long events = EnvOr("EG_MONKEY_EVENTS", 1500);
  const long homeEvery = EnvOr("EG_MONKEY_HOME_EVERY", 500);
  ScreenRig r;
  Monkey monkey(r, static_cast<uint32_t>(EnvOr("EG_MONKEY_SEED", 1224)));
  eg::LogCapture log;
  int highScore = 0, homes = 0, levels = 0, lastLevel = 0;
  std::set<std::string> seen;
  for (long event = 1; event <= events; ++event) {
    monkey.Act();
    r.Frames(monkey.Pick(1, 10));
    const std::string where = "event " + std::to_string(event);
    const int onField = static_cast<int>(r.scene.FindGameObjectsWithTag("Enemy").size());
    ASSERT_LE(onField, 4) << where;
    ASSERT_GE(r.lc->allEnemyTanksInBattle, 1) << where;
    ASSERT_GE(r.lc->allEnemyInLevel, 0) << where;
    for (int count : {r.lc->enemyTank1Count, r.lc->enemyTank2Count, r.lc->enemyTank3Count,
                      r.lc->enemyTank4Count})
      ASSERT_GE(count, 0) << where;
    ASSERT_GE(r.gc->playerLifeCount, 0) << where;
    ASSERT_GE(r.gc->score, 0) << where;
    const int stored = r.table.GetInt("HighScore");
    ASSERT_GE(stored, highScore) << where;
    highScore = stored;
    if (r.lc->level != lastLevel) ++levels, lastLevel = r.lc->level;
    for (const char* screen : {"Start", "Pause", "TutorialUI", "Total", "GameOver"})
      if (r.Shown(screen)) seen.insert(screen);
    if (r.gc->clonePlayer) seen.insert("battle");
    if (event % homeEvery == 0) {
      const std::string stuck = BackToTitle(r);
      ASSERT_EQ(stuck, "") << "the title could not be reached again after " << where;
      ++homes;
    }
  }
  std::vector<std::string> errors;
  std::copy_if(log.lines().begin(), log.lines().end(), std::back_inserter(errors), IsError);
  EXPECT_THAT(errors, testing::IsEmpty());
  std::cout << "monkey run: " << events << " events, " << homes << " returns to the title, "
            << levels << " level changes, high score " << highScore << ", " << log.lines().size()
            << " log lines; screens seen: " << testing::PrintToString(seen) << "\n";
}

}  // namespace
