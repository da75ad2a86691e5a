// Keys move and press the focus under the same gates as a touch, and every gesture leaves one
// click or miss in the trace.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"

using eg::Key;
using eg::Vector2;

namespace {

// A menu of three buttons:   [Play] [Options]
//                                 [Quit]
// Play comes first in reading order.
class UiFocusTest : public testing::Test {
 protected:
  void SetUp() override {
    scene.trace.SetSink([this](const eg::Trace::Json& r) { trace.push_back(r); });
    scene.Build([&](eg::Scene& s) {
      canvas = &s.CreateObject("Canvas").AddComponent<eg::Canvas>();
      menu = &s.CreateObject("Menu", &canvas->transform());
      menu->AddComponent<eg::RectTransform>();
      group = &menu->AddComponent<eg::CanvasGroup>();
      play = &AddButton("Play", {-150, 100}, {260, 100});
      options = &AddButton("Options", {150, 100}, {200, 80});
      quit = &AddButton("Quit", {0, -100}, {200, 80});
      blocker = &Panel(s.CreateObject("BlockingLayer", &canvas->transform()), {0, 0}, {2000, 2000});
      blocker->gameObject().SetActive(false);
    });
    events = &eg::UiEventSystem::Of(scene);
  }

  eg::Image& Panel(eg::GameObject& go, Vector2 at, Vector2 size) {
    auto& r = go.AddComponent<eg::RectTransform>();
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(at);
    return go.AddComponent<eg::Image>();
  }

  eg::Button& AddButton(const char* name, Vector2 at, Vector2 size) {
    Panel(scene.CreateObject(name, &menu->transform()), at, size);
    auto& button = scene.Find(name)->AddComponent<eg::Button>();
    button.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  // One frame with `key` tapped (down and up within it).
  void Tap(Key key) {
    scene.input.BeginFrame();
    scene.input.SetKey(key, true);
    scene.input.SetKey(key, false);
    scene.Frame(eg::Scene::kHeadlessFrame);
  }

  [[nodiscard]] std::string Focused() const {
    const eg::Button* b = events->focus().focused();
    return b ? b->gameObject().name : "";
  }

  [[nodiscard]] std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& r : trace)
      if (r["kind"].get<std::string>().starts_with("input.")) kinds.push_back(r["kind"]);
    return kinds;
  }

  eg::Scene scene;
  std::vector<eg::Trace::Json> trace;
  eg::Canvas* canvas = nullptr;
  eg::GameObject* menu = nullptr;
  eg::CanvasGroup* group = nullptr;
  eg::Button *play = nullptr, *options = nullptr, *quit = nullptr;
  eg::Image* blocker = nullptr;
  eg::UiEventSystem* events = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(UiFocusTest, ArrowsWalkTheButtonsAndEnterPressesTheFocusedOne) {
  struct Step {
    Key key;
    const char* focused;
  };
  // The first arrow finds the first button; then each arrow goes to the nearest one that way,
  // and stays where nothing lies that way.
  const Step steps[] = {{Key::DownArrow, "Play"},     {Key::RightArrow, "Options"},
                        {Key::RightArrow, "Options"}, {Key::DownArrow, "Quit"},
                        {Key::UpArrow, "Play"},       {Key::LeftArrow, "Play"}};
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Focused(), s.focused) << eg::Input::KeyName(s.key);
  }
  EXPECT_TRUE(clicks.empty());
  Tap(Key::Enter);
  Tap(Key::RightArrow);
  Tap(Key::Space);  // the fire key presses no menu button
  Tap(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Options"}));
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"input.click", "input.click"}));
}

TEST_F(UiFocusTest, KeysMeetTheGatesOfATouch) {
  struct Case {
    const char* name;
    std::function<void()> gate;
    const char* missReason;  // what a touch on Play meets; null: the touch reaches it
  };
  const Case cases[] = {
      {"blocking layer", [this] { blocker->gameObject().SetActive(true); }, "blocked"},
      {"button not interactable", [this] { play->interactable = false; }, "not interactable"},
      {"group not interactable", [this] { group->interactable = false; }, "not interactable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blocker->gameObject().SetActive(false);
    play->interactable = true;
    group->interactable = true;
    events->focus().Clear();
    Tap(Key::Enter);
    ASSERT_EQ(Focused(), "Play");
    c.gate();
    // The touch first, to see what it meets.
    events->ClickAt(play->gameObject().GetComponent<eg::RectTransform>()->CanvasRect().center());
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["kind"], "input.missed");
    EXPECT_EQ(trace.back()["reason"], c.missReason);
    // The key: the focus is dropped and nothing is pressed.
    Tap(Key::Enter);
    EXPECT_NE(Focused(), "Play");
    EXPECT_TRUE(clicks.empty());
    clicks.clear();
    trace.clear();
  }
}

TEST_F(UiFocusTest, WhileTheKeysSteerTheFocusRests) {
  Tap(Key::Enter);
  ASSERT_EQ(Focused(), "Play");
  events->focus().SetSteering(true);
  for (Key key : {Key::UpArrow, Key::RightArrow, Key::Space, Key::Enter}) {
    Tap(key);
    EXPECT_EQ(Focused(), "") << eg::Input::KeyName(key);
  }
  EXPECT_TRUE(events->focus().Candidates().empty());
  EXPECT_TRUE(clicks.empty());
  // Back on a menu the keys move the focus again.
  events->focus().SetSteering(false);
  Tap(Key::DownArrow);
  EXPECT_EQ(Focused(), "Play");
}

TEST_F(UiFocusTest, APointerGestureLeavesOneClickOrMiss) {
  auto centre = [](eg::Button* b) {
    return b->gameObject().GetComponent<eg::RectTransform>()->CanvasRect().center();
  };
  auto frame = [&](bool down, Vector2 at) {
    scene.input.BeginFrame();
    scene.input.PointerMove(eg::Canvas::CanvasToScreen(scene.screen, at));
    if (down)
      scene.input.PointerDown(scene.input.pointer.position);
    else
      scene.input.PointerUp();
    scene.Frame(eg::Scene::kHeadlessFrame);
  };
  frame(true, centre(quit));
  frame(false, centre(quit));
  frame(true, centre(quit));
  frame(true, centre(options));  // dragged off before the release
  frame(false, centre(options));
  frame(true, {600, -340});  // empty corner
  frame(false, {600, -340});
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"input.click", "input.missed", "input.missed"}));
  std::vector<eg::Trace::Json> inputs;
  for (const auto& r : trace)
    if (r["kind"].get<std::string>().starts_with("input.")) inputs.push_back(r);
  EXPECT_EQ(inputs[0]["widget"], "Quit");
  EXPECT_EQ(inputs[1]["reason"], "released elsewhere");
  EXPECT_EQ(inputs[1]["widget"], "Quit");
  EXPECT_EQ(inputs[2]["reason"], "nothing");
  EXPECT_EQ(clicks, std::vector<std::string>{"Quit"});
}

TEST(SceneTimeScale, EachChangeIsTracedOnce) {
  eg::Scene scene;
  std::vector<eg::Trace::Json> records;
  scene.trace.SetSink([&](const eg::Trace::Json& r) {
    if (r["kind"] == "time.scale") records.push_back(r);
  });
  scene.Frame(eg::Scene::kHeadlessFrame);
  scene.time.timeScale = 0;
  scene.Frame(eg::Scene::kHeadlessFrame);
  scene.Frame(eg::Scene::kHeadlessFrame);
  scene.time.timeScale = 0.3f;
  scene.Frame(eg::Scene::kHeadlessFrame);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["value"], 0);
  EXPECT_EQ(records[1]["value"], 0.3);  // as written, not as a float widens
}

}  // namespace
