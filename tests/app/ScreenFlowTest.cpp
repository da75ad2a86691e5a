// The screen flow as a player goes through it, clicked through the script player at two screen
// shapes, with a picture of each screen checked for its widgets.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "app/WidgetNames.h"
#include "app/WindowedLoop.h"
#include "bot/AutoPilot.h"
#include "content/GameScene.h"
#include "content/GameStateDump.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/UIElementManager.h"
#include "engine/UiEventSystem.h"
#include "game/GameController.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// The game scene as the binary builds it, stepped frame by frame with inputs given as script
// lines; what the trace says of input and screens is kept.
class FlowRun {
 public:
  explicit FlowRun(eg::Screen size) {
    eg::LogSinks::SetEcho(false);
    scene.screen = size;
    scene.SetSettings(&table);
    scene.trace.SetSink([this](const eg::Trace::Json& r) {
      const std::string kind = r["kind"];
      if (kind.starts_with("input.") || kind.starts_with("ui.") || kind == "time.scale")
        trace.push_back(r);
    });
    scene.Build([](eg::Scene& s) { content::BuildGameScene(s, EG_ASSET_DIR); });
  }

  // Plays one input now (its "at" is the present).
  void Input(const std::string& fields) {
    const double now = scene.time.unscaledTime;
    auto lines = ReadInputScript("{\"at\": " + std::to_string(now) + ", " + fields + "}");
    ASSERT_TRUE(lines.ok()) << lines.error();
    ScriptPlayer player(std::move(lines.value()));
    while (!player.finished()) Frame(&player);
    Frame(nullptr);
    ASSERT_EQ(player.failures(), 0) << fields;
  }
  void Click(const std::string& widget) { Input("\"click\": \"" + widget + "\""); }

  void Wait(double seconds) {
    const double until = scene.time.unscaledTime + seconds;
    while (scene.time.unscaledTime + 1e-9 < until) Frame(nullptr);
  }
  // Steps until `done` holds, for at most `seconds`; returns whether it did.
  bool WaitFor(const std::function<bool()>& done, double seconds) {
    const double until = scene.time.unscaledTime + seconds;
    while (!done()) {
      if (scene.time.unscaledTime > until) return false;
      Frame(nullptr);
    }
    return true;
  }
  // Input is free and the element `name` is in front.
  bool Settled(const char* element) {
    const Json state = content::DumpGameState(scene);
    if (state["ui"]["blocking"].get<bool>()) return false;
    for (const auto& e : state["ui"]["elements"])
      if (e == element) return true;
    return false;
  }

  [[nodiscard]] std::vector<std::string> Clicked() const {
    std::vector<std::string> widgets;
    for (const auto& r : trace)
      if (r["kind"] == "input.click") widgets.push_back(r["widget"]);
    return widgets;
  }
  [[nodiscard]] int Missed() const {
    int n = 0;
    for (const auto& r : trace) n += r["kind"] == "input.missed";
    return n;
  }

  TempDir dir;
  eg::SettingsTable table{dir.path()};
  eg::Scene scene{1};
  std::vector<Json> trace;

 private:
  void Frame(ScriptPlayer* player) {
    scene.input.BeginFrame();
    if (player) player->BeforeFrame(scene);
    scene.Frame(eg::Scene::kHeadlessFrame);
  }
};

struct Freer {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, Freer>;

Surface Load(const std::filesystem::path& png) {
  Surface raw(IMG_Load(png.string().c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Pictures of the screens: kept in $EG_SCREEN_SHOTS when it is set, else thrown away.
class Pictures {
 public:
  Pictures() {
    if (const char* keep = std::getenv("EG_SCREEN_SHOTS"))
      folder_ = keep;
    else
      folder_ = temp_.path();
    std::filesystem::create_directories(folder_);
  }

  // The screen as it is, saved as "<label>-<W>x<H>.png".
  Surface Shot(eg::Scene& scene, const std::string& label) {
    const eg::Screen size = scene.screen;
    const auto file = folder_ / (label + "-" + std::to_string(size.width) + "x" +
                                 std::to_string(size.height) + ".png");
    if (!SaveSceneScreenshot(scene, file, size.width, size.height)) return nullptr;
    return Load(file);
  }

  // Whether each widget shows on the screen as it is: drawn without the widget, the pixels in its
  // rectangle change. Saves "<label>.png" of the screen.
  void ExpectShown(eg::Scene& scene, const std::string& label,
                   const std::vector<std::string>& widgets) {
    const eg::Screen size = scene.screen;
    const std::string prefix =
        label + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
    const auto with = folder_ / (prefix + ".png");
    ASSERT_TRUE(SaveSceneScreenshot(scene, with, size.width, size.height));
    auto shot = Load(with);
    ASSERT_TRUE(shot);
    for (const std::string& name : widgets) {
      SCOPED_TRACE(prefix + ": " + name);
      eg::GameObject* widget = FindWidget(scene, name);
      ASSERT_NE(widget, nullptr);
      const auto* rect = widget->GetComponent<eg::RectTransform>();
      ASSERT_NE(rect, nullptr);
      std::vector<eg::Graphic*> hidden;
      for (eg::Graphic* g : widget->GetComponentsInChildren<eg::Graphic>())
        if (g->enabled) hidden.push_back(g);
      for (eg::Graphic* g : hidden) g->enabled = false;
      const auto without = temp_.path() / (prefix + "-without-" + name + ".png");
      const bool saved = SaveSceneScreenshot(scene, without, size.width, size.height);
      for (eg::Graphic* g : hidden) g->enabled = true;
      ASSERT_TRUE(saved);
      auto bare = Load(without);
      ASSERT_TRUE(bare);
      EXPECT_GE(ChangedShare(*shot, *bare, rect->ScreenRect(), size), 0.25);
    }
  }

 private:
  // The share of a grid of points inside `r` (screen pixels, y up) where two pictures differ.
  static double ChangedShare(SDL_Surface& a, SDL_Surface& b, eg::Rect r, eg::Screen size) {
    constexpr int kGrid = 7;
    int inside = 0, changed = 0;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        const int x = static_cast<int>(r.x + r.width * (0.15f + 0.7f * i / (kGrid - 1)));
        const int y =
            size.height - 1 - static_cast<int>(r.y + r.height * (0.15f + 0.7f * j / (kGrid - 1)));
        if (x < 0 || y < 0 || x >= a.w || y >= a.h) continue;
        ++inside;
        const auto* pa = static_cast<const uint32_t*>(a.pixels) + y * (a.pitch / 4) + x;
        const auto* pb = static_cast<const uint32_t*>(b.pixels) + y * (b.pitch / 4) + x;
        changed += *pa != *pb;
      }
    return inside ? static_cast<double>(changed) / inside : 0;
  }

  TempDir temp_;
  std::filesystem::path folder_;
};

class ScreenFlowByClicks : public testing::TestWithParam<eg::Screen> {};

TEST_P(ScreenFlowByClicks, TitleToLevelSelectToBattleToPauseAndBack) {
  FlowRun run(GetParam());
  Pictures pictures;
  eg::Scene& scene = run.scene;

  run.Wait(3.4);  // the title's entrance is over at 3.25 s
  pictures.ExpectShown(scene, "title", {"btnStart", "btnSetting", "btnTutorial", "logoGame"});

  run.Click("btnStart");
  ASSERT_TRUE(run.WaitFor([&] { return run.Settled("Start"); }, 4));
  pictures.ExpectShown(scene, "level-select", {"level:1", "btnInitNexLevels", "btnBackToMenu"});

  run.Click("level:1");
  ASSERT_TRUE(run.WaitFor(
      [&] { return run.Settled("ControlllerButtons") && GameController::instance->clonePlayer; },
      5));
  pictures.ExpectShown(scene, "battle", {"btnShoot", "btnPause", "leftControll"});

  run.Click("btnPause");
  run.Wait(0.6);  // time stops 0.5 s after the click
  ASSERT_EQ(scene.time.timeScale, 0);
  pictures.ExpectShown(scene, "pause", {"btnResume", "btnHomeInPause", "pnSetting"});
  run.Click("btnResume");
  ASSERT_EQ(scene.time.timeScale, 1);

  EXPECT_EQ(run.Clicked(), (std::vector<std::string>{"BtnStart", "LevelButton_1(Clone)", "BtnPause",
                                                     "BtnResume"}));
  EXPECT_EQ(run.Missed(), 0);

  // The bot plays the level out; the tally offers the way on, then home leads back to the title.
  scene.CreateObject("AutoPilot").AddComponent<AutoPilot>();
  ASSERT_TRUE(run.WaitFor([&] { return run.Settled("Total"); }, 200));
  run.Wait(3);  // the tally's panel drops in and its figures count up
  const bool won = GameController::instance->stateGame != GameController::state::GAMEOVER;
  const char* onward = won ? "btnNextLevel" : "btnRestart";
  pictures.ExpectShown(scene, won ? "tally-won" : "tally-lost",
                       {won ? "completeText" : "gameOverText1"});
  run.Click(onward);
  run.Wait(1);  // the curtain closes over the old field before the new one is built
  ASSERT_TRUE(run.WaitFor(
      [&] { return run.Settled("ControlllerButtons") && GameController::instance->clonePlayer; },
      8));
  run.Click("btnPause");
  run.Wait(0.6);
  run.Click("btnHomeInPause");
  ASSERT_TRUE(run.WaitFor([&] { return run.Settled("Start"); }, 5));
  pictures.ExpectShown(scene, "level-select-again", {"btnBackToMenu"});
  run.Click("btnBackToMenu");
  run.Wait(1.5);
  pictures.ExpectShown(scene, "title-again", {"btnStart", "btnSetting", "btnTutorial"});
  EXPECT_EQ(run.Missed(), 0);
}

// How many columns from one side of a picture inward are black from top to bottom.
int BlackColumns(const SDL_Surface& shot, bool fromLeft) {
  auto black = [&](int x) {
    for (int y = 0; y < shot.h; ++y) {
      const auto* p = static_cast<const uint8_t*>(shot.pixels) + y * shot.pitch + x * 4;
      if (p[0] > 12 || p[1] > 12 || p[2] > 12) return false;
    }
    return true;
  };
  int n = 0;
  while (n < shot.w && black(fromLeft ? n : shot.w - 1 - n)) ++n;
  return n;
}

// A widget's rectangle lies on the screen, a pixel's rounding allowed.
bool Whole(eg::Rect r, eg::Screen s) {
  return r.x >= -1 && r.y >= -1 && r.xMax() <= static_cast<float>(s.width) + 1 &&
         r.yMax() <= static_cast<float>(s.height) + 1;
}

class ScreenShapes : public testing::TestWithParam<eg::Screen> {};

// From 4:3 to 20:9 the level select fills the screen as the title does; narrower screens
// (a portrait window) show every screen whole between bars above and below.
TEST_P(ScreenShapes, EveryScreenIsWholeAndTheLevelSelectReachesBothSides) {
  FlowRun run(GetParam());
  Pictures pictures;
  eg::Scene& scene = run.scene;
  const eg::Screen size = scene.screen;
  auto rectOf = [&](const std::string& name) {
    eg::GameObject* widget = FindWidget(scene, name);
    EXPECT_NE(widget, nullptr) << name;
    return widget ? widget->GetComponent<eg::RectTransform>()->ScreenRect() : eg::Rect{};
  };

  run.Wait(3.4);
  const std::vector<std::string> title = {"logoGame", "btnStart", "btnSetting", "btnTutorial",
                                          "btnLeaderBoard"};
  for (const std::string& name : title) EXPECT_TRUE(Whole(rectOf(name), size)) << name;
  for (const char* corner : {"btnLeaderBoard", "btnRate"})
    for (const char* button : {"btnStart", "btnSetting", "btnTutorial"})
      EXPECT_FALSE(rectOf(corner).Overlaps(rectOf(button))) << corner << " on " << button;
  // The level select's BACK waits below the title: in a letterbox bar, nothing takes a press.
  const eg::Rect parked = rectOf("btnBackToMenu");
  if (parked.y >= 0) {
    EXPECT_EQ(scene.GetSystem<eg::UiEventSystem>()->Raycast(parked.center()), nullptr);
  }

  run.Click("btnStart");
  ASSERT_TRUE(run.WaitFor([&] { return run.Settled("Start"); }, 4));
  for (const char* name :
       {"level:1", "level:9", "btnInitNexLevels", "btnBackToMenu", "levelChoosingText"})
    EXPECT_TRUE(Whole(rectOf(name), size)) << name;
  Surface shot = pictures.Shot(scene, "level-select");
  ASSERT_TRUE(shot);
  const int band = size.width / 50;  // 2 %
  EXPECT_LE(BlackColumns(*shot, true), band);
  EXPECT_LE(BlackColumns(*shot, false), band);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         testing::Values(eg::Screen{1280, 720}, eg::Screen{2340, 1080},
                                         eg::Screen{2400, 1080}, eg::Screen{1024, 768},
                                         eg::Screen{800, 600}, eg::Screen{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFlowByClicks,
                         testing::Values(eg::Screen{1280, 720}, eg::Screen{2340, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
