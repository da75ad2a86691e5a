/*
 * Launches a small scene with the analytics manager over a temporary folder and checks what it
 * sends, counts and stores. Launches built one after another over the same folder and settings
 * stand for successive runs of the game, so counters carry over between them. Results are read
 * from the scene's trace for events sent, from the settings table for counters, and from the event
 * store, reopened after the launch has ended. Two frames must run before events go out: one to ask
 * whether analytics is available and one for the answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsStore.h"
#include "services/LocalAnalytics.h"
#include "support/ChildProcess.h"
#include "support/SceneRig.h"

namespace {

using Events = std::vector<std::string>;

// 2026-12-24T06:00:00Z and the day after.
constexpr auto kChristmasEve = std::chrono::sys_seconds{std::chrono::seconds{1798092000}};

// One launch of the game as far as analytics goes: a scene over the rig's settings folder with
// the local client and the manager.
struct Launch : SceneRig {
  explicit Launch(const std::filesystem::path& folder, eg::SettingsTable& settings,
                  bool available = true, int managers = 1) {
    scene.SetSettings(&settings);
    // The clock reads the member each time it is called, so a test that moves now changes the day
    // of later events. It holds this object's address, so a Launch has to stay where it was built.
    LocalAnalytics::Options options{folder, !available, [this] { return now; }};
    client = &scene.AddSystem<LocalAnalytics>(scene, options);
    scene.Build([managers](eg::Scene& s) {
      for (int i = 0; i < managers; ++i)
        s.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(eg::Scene::kHeadlessFrame);
  }
  // Keeps only the analytics records of the trace, in the order they were sent; clearing the trace
  // drops what went before.
  [[nodiscard]] Events Sent() const {
    Events events;
    for (const auto& r : trace)
      if (r["kind"] == "analytics") events.push_back(r["event"]);
    return events;
  }
  std::chrono::system_clock::time_point now = kChristmasEve;
  LocalAnalytics* client = nullptr;
};

struct AnalyticsTest : ::testing::Test {
  // Declared before the settings, whose constructor takes its path; both outlive the launches a
  // test builds.
  TempDir data;
  eg::SettingsTable settings{data.path()};
};

TEST_F(AnalyticsTest, LaunchEventsCountOnlyLaunchesWhoseCheckSucceeds) {
  struct Case {
    bool available;
    Events events;
    int openApp, openCount;
  };
  // Each case runs on the counters the one before left. The second finds the client unavailable,
  // so both counts stay at 1 and the third sends openApp_2 and secondOpen. The named ordinals end
  // at three: the fourth launch sends openApp_4 without one, while openCount still rises to 4.
  const Case cases[] = {
      {true, {"MenuFirstTime", "openApp_1", "firstOpen"}, 1, 1},
      {false, {}, 1, 1},  // nothing sent, nothing counted
      {true, {"MenuFirstTime", "openApp_2", "secondOpen"}, 2, 2},
      {true, {"MenuFirstTime", "openApp_3", "thirdOpen"}, 3, 3},
      {true, {"MenuFirstTime", "openApp_4"}, 4, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("launch " + std::to_string(++n));
    eg::LogCapture log;
    Launch launch(data.path(), settings, c.available);
    launch.Frames(3);
    EXPECT_EQ(launch.Sent(), c.events);
    EXPECT_EQ(settings.GetInt("openApp"), c.openApp);
    EXPECT_EQ(settings.GetInt("openCount"), c.openCount);
    EXPECT_EQ(log.Count("Could not resolve all analytics dependencies: UnavailableDisabled"),
              c.available ? 0 : 1);
  }
}

// A count stored at the top of its range stays there instead of wrapping to the most negative.
TEST_F(AnalyticsTest, LaunchCountersStopAtTheirTop) {
  constexpr int kTop = std::numeric_limits<int>::max();
  // With a 32-bit int the launch sends openApp_2147483647 and leaves both counts there, as one
  // more would overflow. No open ordinal goes out, the count being far past three.
  settings.SetInt("openApp", kTop);
  settings.SetInt("openCount", kTop);
  Launch launch(data.path(), settings);
  launch.Frames(3);
  EXPECT_EQ(launch.Sent(), (Events{"MenuFirstTime", "openApp_" + std::to_string(kTop)}));
  EXPECT_EQ(settings.GetInt("openApp"), kTop);
  EXPECT_EQ(settings.GetInt("openCount"), kTop);
}

TEST_F(AnalyticsTest, AnEventBeforeTheStoreIsOpenSaysSo) {
  eg::Scene scene;
  // Built by hand and not asked for its availability, so the store is still closed when the event
  // arrives.
  LocalAnalytics client(scene, {data.path(), false, {}});
  eg::LogCapture log;
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("early", {});
  EXPECT_TRUE(log.Contains("Analytics: event early not kept: the event store is not open"));
}

TEST_F(AnalyticsTest, TheCheckAnswersTheFrameAfterItIsAskedAndEarlierEventsAreDropped) {
  Launch launch(data.path(), settings);
  launch.Frames(1);  // the manager asks in its first frame
  ASSERT_FALSE(AnalyticsManager::instance->analyticsInitialized);
  AnalyticsManager::instance->sendTrackEvent("level_start_1");
  EXPECT_TRUE(launch.Sent().empty());
  launch.Frames(1);
  EXPECT_TRUE(AnalyticsManager::instance->analyticsInitialized);
  // level_start_1 is missing: an event sent before the answer is not queued for later.
  EXPECT_EQ(launch.Sent(), (Events{"MenuFirstTime", "openApp_1", "firstOpen"}));
}

TEST_F(AnalyticsTest, GameOverSendsThreeOrdinalsThenOnlyCounts) {
  Launch launch(data.path(), settings);
  launch.Frames(2);
  // Drops the launch events, so only those of gameOver are compared.
  launch.trace.clear();
  for (int i = 0; i < 5; ++i) AnalyticsManager::instance->gameOver();
  EXPECT_EQ(launch.Sent(), (Events{"firstGameOver", "secondGameOver", "thirdGameOver"}));
  EXPECT_EQ(settings.GetInt("gameOverCount"), 5);
  for (int i = 0; i < 2; ++i) AnalyticsManager::instance->gameStart();
  EXPECT_EQ(settings.GetInt("gameStartCount"), 2);
}

TEST_F(AnalyticsTest, EventsAreStoredWithTheirParametersAndDay) {
  {
    Launch launch(data.path(), settings);
    launch.Frames(2);
    // Moves the clock from 06:00 on the 24th to the same hour on the 25th, so the two events below
    // are stored under the next day.
    launch.now += std::chrono::hours(24);
    AnalyticsManager::instance->sendGameScore(1200, "classic");
    AnalyticsManager::instance->sendTrackEvent("level_start_12");
    auto score = std::find_if(launch.trace.begin(), launch.trace.end(), [](const auto& r) {
      return r["kind"] == "analytics" && r["event"] == "onGameOver";
    });
    ASSERT_NE(score, launch.trace.end());
    EXPECT_EQ((*score)["gameMode"], "classic");
    EXPECT_EQ((*score)["gameScore"], 1200);
  }
  AnalyticsStore store;
  std::string error;
  ASSERT_TRUE(store.Open(data.path(), error)) << error;
  // Ordered by day, then by name in byte order: capital M comes before f, and level_start_12
  // before onGameOver though it was sent after it.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"2026-12-24", "MenuFirstTime"},
      {"2026-12-24", "firstOpen"},
      {"2026-12-24", "openApp_1"},
      {"2026-12-25", "level_start_12"},
      {"2026-12-25", "onGameOver"}};
  std::vector<std::pair<std::string, std::string>> stored;
  for (const auto& c : store.CountsByDay()) {
    stored.emplace_back(c.day, c.name);
    EXPECT_EQ(c.count, 1);
  }
  EXPECT_EQ(stored, expected);
  // Kept here and nowhere else.
  EXPECT_EQ(store.Property("sign_up_method"), "Google");
}

// A damaged store is moved aside once and the launch is counted in a fresh one.
TEST_F(AnalyticsTest, ADamagedStoreIsMovedAsideAndTheLaunchCounts) {
  const auto file = data.path() / AnalyticsStore::kFileName;
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // launch opens the file.
  std::ofstream(file) << "not a database at all, just text";
  {
    eg::LogCapture log;
    Launch launch(data.path(), settings);
    launch.Frames(3);
    EXPECT_EQ(launch.Sent(), (Events{"MenuFirstTime", "openApp_1", "firstOpen"}));
    EXPECT_TRUE(log.Contains("Analytics: " + file.string() +
                             " is damaged (file is not a database); moved aside to " +
                             file.string() + ".damaged-1; starting with no events"));
  }
  std::ifstream kept(file.string() + ".damaged-1");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "not a database at all, just text");
  AnalyticsStore store;
  std::string error;
  ASSERT_TRUE(store.Open(data.path(), error)) << error;
  EXPECT_EQ(store.CountsByDay().size(), 3u);
}

// A store that takes no writes makes the client unavailable: no event is counted that could
// not be kept, so the next launch that can keep them sends the first ordinals.
TEST_F(AnalyticsTest, AStoreThatCannotBeWrittenMakesTheClientUnavailable) {
  const auto file = data.path() / AnalyticsStore::kFileName;
  {
    AnalyticsStore made;  // the file, and nothing sent yet
    std::string error;
    ASSERT_TRUE(made.Open(data.path(), error)) << error;
  }
  const std::pair<const char*, std::function<void()>> faults[] = {
      {"the file is read-only",
       [&] {
         // The folder stays writable, so the fault lies in the file alone.
         std::filesystem::permissions(data.path(), std::filesystem::perms::all);
         MakeReadOnly(file);
       }},
      {"the disk is full", [] { FillDisk(); }}};
  for (const auto& [words, fault] : faults) {
    SCOPED_TRACE(words);
    // The fault is set off inside the child, so that a full disk does not reach the tests that
    // follow.
    EXPECT_EQ(InChild([&, &words = words, &fault = fault] {
                fault();
                eg::LogCapture log;
                Launch launch(data.path(), settings);
                launch.Frames(3);
                EXPECT_TRUE(launch.Sent().empty());
                EXPECT_FALSE(settings.HasKey("openApp"));
                EXPECT_TRUE(log.Contains("Analytics: cannot open the event store (cannot write " +
                                         file.string() + " (" + words + "))"));
                EXPECT_TRUE(log.Contains(
                    "Could not resolve all analytics dependencies: UnavailableMissing"));
              }),
              0);
    // The file mode outlives the child; without this reset the disk-full case would meet a
    // read-only file.
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  EXPECT_FALSE(settings.HasKey("openApp"));
}

TEST_F(AnalyticsTest, ASecondManagerRemovesItself) {
  Launch launch(data.path(), settings, true, 2);
  launch.Frames(3);
  // One object is left of the two created, and the launch events went out once, so the second
  // manager neither stayed nor sent.
  EXPECT_EQ(launch.scene.FindGameObjectsWithTag("Untagged").size(), 1u);
  EXPECT_EQ(launch.Sent(), (Events{"MenuFirstTime", "openApp_1", "firstOpen"}));
}

}  // namespace
