/*
 * Checks the TarnSDK facade with and without an implementation behind it. With no template set,
 * calls end in log lines and the reward query answers false. With a template registered in the
 * scene, the implementation is created from it and calls are passed on. That implementation notes
 * calls in one shared list, which the test compares as a whole, so order and count matter too.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/TarnSDK.h"

namespace {

// An implementation that notes what reached it.
struct NotingSdk : eg::Behaviour, TarnSDK::ITarnSDK {
  // Static because the scene creates the instance from a template and the test holds no pointer to
  // it. The list outlives the scene, so it is cleared before use.
  static inline std::vector<std::string> calls;
  void Init() override { calls.push_back("Init"); }
  void ReportScore(const std::string& id, int64_t score) override {
    calls.push_back("ReportScore " + id + " " + std::to_string(score));
  }
  void ShowLeaderboard() override {}
  void OnGameStart() override {}
  void OnGameOver(const std::string&) override {}
  void OnGameResume() override {}
  void OnGamePause() override {}
  void TrackLevelFailed(int) override {}
  void TrackLevelStart(int n) override { calls.push_back("start " + std::to_string(n)); }
  void TrackLevelCompleted(int) override {}
  void ShowFullScreen() override {}
  void ShowBanner(bool visible) override { calls.push_back(visible ? "banner on" : "banner off"); }
  void ShowVideoReward(std::function<void(bool)>) override {}
  // The opposite of the facade's answer without an implementation, so a true result shows that the
  // call got through.
  bool IsVideoRewardReady() override { return true; }
  void Share() override {}
  void Rate() override { calls.push_back("Rate"); }
  void Like() override {}
};

}  // namespace

TEST(TarnSDK, WithoutAnImplementationEveryCallOnlyLogs) {
  eg::Scene scene;
  scene.Build([](eg::Scene& s) { s.CreateObject("TarnSDK").AddComponent<TarnSDK>(); });
  // Capturing starts after Build, yet the Init line is still expected: it is logged during the
  // first frame.
  eg::LogCapture log;
  scene.Frame(eg::Scene::kHeadlessFrame);
  ASSERT_NE(TarnSDK::instance, nullptr);
  TarnSDK::instance->Rate();
  TarnSDK::instance->ShowBanner(true);
  EXPECT_FALSE(TarnSDK::instance->IsVideoRewardReady());
  TarnSDK::instance->TrackLevelStart(3);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"TarnSDK: Init", "TarnSDK: Rate", "TarnSDK: Rate Error",
                                      "TarnSDK: ShowBanner = True", "TarnSDK: IsVideoRewardReady",
                                      "TarnSDK: TrackLevelStart"}));
}

TEST(TarnSDK, ForwardsToOneImplementationAndASecondFacadeRemovesItself) {
  NotingSdk::calls.clear();
  // The id "HighScore" is swapped for this one on the way through; "Other" arrives as an empty id,
  // hence the two spaces in "ReportScore  5".
  TarnSDK::GamePlatform::highScoreLeaderboardId = "eagleguard.highscore";
  eg::Scene scene;
  scene.templates.Register("SDK", [](eg::GameObject& root) { root.AddComponent<NotingSdk>(); });
  scene.Build([](eg::Scene& s) {
    for (int i = 0; i < 2; ++i)
      s.CreateObject("TarnSDK").AddComponent<TarnSDK>().sdkTemplate = {"SDK"};
  });
  scene.Frame(eg::Scene::kHeadlessFrame);
  scene.Frame(eg::Scene::kHeadlessFrame);
  EXPECT_EQ(scene.Find("TarnSDK") != nullptr, true);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Untagged").size(), 2u);  // one facade, one SDK object
  TarnSDK::instance->ReportScore("HighScore", 1200);
  TarnSDK::instance->ReportScore("Other", 5);
  TarnSDK::instance->TrackLevelStart(7);
  TarnSDK::instance->ShowBanner(false);
  EXPECT_TRUE(TarnSDK::instance->IsVideoRewardReady());
  // A single Init shows that the second facade did not start another implementation.
  EXPECT_EQ(NotingSdk::calls,
            (std::vector<std::string>{"Init", "ReportScore eagleguard.highscore 1200",
                                      "ReportScore  5", "start 7", "banner off"}));
}
