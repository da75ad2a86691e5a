// The keys a desktop player uses: in battle they steer and fire and move no focus; on the menus
// the focus shows from the start on the screen's default button, so the first Enter acts.

#include <gtest/gtest.h>

#include "combat/PlayerController.h"
#include "engine/UiEventSystem.h"
#include "screens/ScreenRig.h"

namespace {

struct KeysRig : ScreenRig {
  using ScreenRig::ScreenRig;

  [[nodiscard]] std::string Focused() {
    const eg::Button* b = eg::UiEventSystem::Of(scene).focus().focused();
    return b ? b->gameObject().name : "";
  }
  void Hold(eg::Key key, double seconds) {
    scene.input.SetKey(key, true);
    Seconds(seconds);
    scene.input.SetKey(key, false);
    Frames(1);
  }
};

}  // namespace

TEST(BattleKeys, SteerAndFireWithoutFocusingOrPressingAHudButton) {
  KeysRig r;
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  ASSERT_NE(PlayerController::instance, nullptr);
  const size_t from = r.trace.size();
  const float y = PlayerController::instance->transform().position().y;
  r.Hold(eg::Key::UpArrow, 0.5);
  EXPECT_GT(PlayerController::instance->transform().position().y, y);
  for (eg::Key key : {eg::Key::RightArrow, eg::Key::LeftArrow, eg::Key::DownArrow}) {
    r.Key(key);
    EXPECT_EQ(r.Focused(), "") << eg::Input::KeyName(key);
  }
  r.Key(eg::Key::Space);
  EXPECT_TRUE(r.scene.FindWithTag("Bullet"));
  r.Key(eg::Key::Enter);
  EXPECT_EQ(r.Traced("input.click", from, "widget"), std::vector<std::string>{"\"FireButton\""});
  EXPECT_EQ(r.scene.time.timeScale, 1);
  EXPECT_FALSE(r.Shown("Pause"));
}
