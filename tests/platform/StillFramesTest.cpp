// Frames that would look as the one on the window are neither drawn nor presented: a still
// screen presents nothing until something changes, and skipping changes nothing else.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowedLoop.h"
#include "items/ItemRig.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "screens/BattleRig.h"
#include "screens/ScreenRig.h"

namespace {

void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void Push(const SDL_Event& e) {
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(StillFrames, AStillPausePanelPresentsNothingUntilAKeyAResizeOrAnExpose) {
  UseDummyDrivers();
  ScreenRig r;
  r.OpenLevelSelect();
  r.PlayFromSelect(1);
  r.Click(r.ui->btnPause.Get());
  r.Seconds(1);

  // Frame by frame: what the loop is given before it, and whether it was presented.
  constexpr long kStill = 20, kKey = kStill + 120, kResize = kKey + 20, kExpose = kResize + 20;
  std::vector<bool> presented;
  WindowedLoopOptions options;
  options.frameLimit = kExpose + 10;
  options.beforeFrame = [&](eg::Scene&) {
    const auto frame = static_cast<long>(presented.size());
    if (frame == kKey - 1) Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    if (frame == kKey + 4) Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT));
    if (frame == kResize - 1) Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    if (frame == kExpose - 1) Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  };
  options.afterFrame = [&](eg::Scene&, bool shown) { presented.push_back(shown); };
  ASSERT_EQ(RunWindowedLoop(r.scene, options), WindowedEnd::Done);
  ASSERT_EQ(static_cast<long>(presented.size()), *options.frameLimit);

  EXPECT_TRUE(presented[0]);
  auto count = [&](long from, long to) {
    long n = 0;
    for (long f = from; f < to; ++f) n += presented[static_cast<size_t>(f)];
    return n;
  };
  EXPECT_EQ(count(kStill, kKey), 0) << "two seconds of a still pause panel";
  // The event arrives with the frame after the one that pushed it.
  EXPECT_TRUE(presented[kKey]) << "the key moves the focus frame";
  EXPECT_EQ(count(kKey + 10, kResize), 0);
  EXPECT_TRUE(presented[kResize]) << "resized";
  EXPECT_EQ(count(kResize + 1, kExpose), 0);
  EXPECT_TRUE(presented[kExpose]) << "exposed";
  EXPECT_EQ(count(kExpose + 1, kExpose + 10), 0);
}

// One run of a scenario, frame by frame: the pixels on the window and the trace records.
struct Played {
  std::vector<std::string> frames;
  long presented = 0;
};

// Each scenario steps its own rig and hands every frame over to be drawn.
using FrameDone = std::function<void(SceneRig&)>;
using Scenario = std::function<void(const FrameDone&)>;

class FrameForFrame : public testing::Test {
 protected:
  void SetUp() override {
    UseDummyDrivers();
    if (!window.Open("test", 1280, 720, {.hidden = true, .softwareRenderer = true}))
      GTEST_SKIP() << "no SDL video: " << window.error();
  }

  /// Runs `scenario` drawing every frame whole (`skip` false) or only what changed.
  Played Play(const Scenario& scenario, bool skip) {
    Played run;
    eg::sdl::SdlRenderer renderer(window.renderer(), GameArt());
    size_t traced = 0;
    std::vector<uint8_t> pixels(1280 * 720 * 4);
    scenario([&](SceneRig& rig) {
      const bool shown = skip ? renderer.DrawChanges(rig.scene) : (renderer.Draw(rig.scene), true);
      run.presented += shown;
      if (shown) SDL_RenderPresent(window.renderer());
      SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           1280 * 4);
      std::string frame = std::to_string(std::hash<std::string_view>()(
          {reinterpret_cast<const char*>(pixels.data()), pixels.size()}));
      for (; traced < rig.trace.size(); ++traced) frame += rig.trace[traced].dump();
      run.frames.push_back(std::move(frame));
    });
    return run;
  }

  /// The scenario drawn both ways gives the same pixels and records on every frame, and
  /// some of its frames were not presented.
  void ExpectUnchanged(const Scenario& scenario) {
    const Played whole = Play(scenario, false), changes = Play(scenario, true);
    ASSERT_EQ(whole.frames.size(), changes.frames.size());
    for (size_t f = 0; f < whole.frames.size(); ++f)
      ASSERT_EQ(whole.frames[f], changes.frames[f]) << "frame " << f;
    EXPECT_EQ(whole.presented, static_cast<long>(whole.frames.size()));
    EXPECT_LT(changes.presented, whole.presented);
    EXPECT_GT(changes.presented, 0);
  }

  eg::sdl::SdlWindow window;
};

TEST_F(FrameForFrame, TheTitlesEntrance) {
  ExpectUnchanged([](const FrameDone& done) {
    ScreenRig r;
    for (int frame = 0; frame < 5 * 60; ++frame) {
      r.Frames(1);
      done(r);
    }
  });
}

TEST_F(FrameForFrame, TheTallysCount) {
  ExpectUnchanged([](const FrameDone& done) {
    rig::BattleRig r;
    r.lc->level = 12;
    r.gc->enemy1Killed = 5;
    r.gc->enemy1killedScore = 500;
    r.gc->enemy4Killed = 7;
    r.gc->enemy4killedScore = 3500;
    r.gc->totalEnemyKilled = 12;
    r.gc->Total();
    for (int frame = 0; frame < 6 * 60; ++frame) {
      r.Frames(1);
      done(r);
    }
  });
}

TEST_F(FrameForFrame, TwentySecondsOfAShovel) {
  ExpectUnchanged([](const FrameDone& done) {
    ItemRig r;
    r.BringInPlayer();
    r.gc->InitBaseProtector();
    r.Step();
    r.PickUp("ShovelItem");
    for (int frame = 0; frame < 20 * 60; ++frame) {
      r.Frames(1);
      done(r);
    }
  });
}

}  // namespace
