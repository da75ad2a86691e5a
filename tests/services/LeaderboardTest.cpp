/*
 * Checks the leaderboard at three depths: through the TarnSDK facade with the sign-in panel and
 * board on screen, through the local game services in a bare scene, and through the iOS board over
 * a fake platform. A board request made while signed out brings up the name panel, and a confirmed
 * name leads on to the board. Local answers arrive in a later frame, so tests step the scene
 * between a call and its check, whereas the fake platform answers inside the call. Profiles and
 * scores live in a folder's store, which several tests fill beforehand or reopen afterwards.
 */
#include <gtest/gtest.h>

#include "ServicesRig.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlatformLeaderboard.h"
#include "engine/Text.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/GameServicesStore.h"
#include "services/IosLeaderboard.h"
#include "services/LeaderboardScreen.h"
#include "services/LocalGameServices.h"
#include "services/SignInPanel.h"
#include "services/TarnSDKV1.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// The whole services scene, run for three frames so that the launch's silent sign-in has been
// tried before a test begins. The first function can prepare settings or the store ahead of the
// launch; the second adds objects to the scene.
struct Board : ServicesRig {
  explicit Board(const std::function<void(eg::Scene&)>& before = {},
                 const std::function<void(eg::Scene&)>& extra = {})
      : ServicesRig(before, extra) {
    Frames(3);
  }
  TarnSDK& sdk() { return *TarnSDK::instance; }
  [[nodiscard]] std::string RowName(int i) { return RowText(i, "Name"); }
  [[nodiscard]] std::string RowScore(int i) { return RowText(i, "Score"); }
  // Finds the row object by its index, counted from 0, then the child named after the column and
  // its text. The row must exist, as the pointers are followed directly; ask Shown first when it
  // may be absent.
  [[nodiscard]] std::string RowText(int i, const char* column) {
    return FindAny("LeaderboardRow" + std::to_string(i))
        ->transform()
        .Find(column)
        ->gameObject()
        .GetComponent<eg::Text>()
        ->text;
  }
  // The player's own row is told by its background colour alone, so ownRowColor has to differ from
  // that of the other rows.
  [[nodiscard]] bool RowIsOwn(int i) {
    auto* back = FindAny("LeaderboardRow" + std::to_string(i))->GetComponent<eg::Image>();
    return back->color == scene.FindObjectOfType<LeaderboardScreen>()->ownRowColor;
  }
  /// Taps the name in on the panel's keys and confirms.
  void SignInAs(const std::string& name) {
    // One key per character: ACE taps btnKey_A, btnKey_C and btnKey_E, so the name may hold only
    // characters that have a key.
    for (char c : name) Tap(std::string("btnKey_") + c);
    Tap("btnSignInOk");
    Frames(2);
  }
};

TEST(Leaderboard, ShowBeforeSignInAsksTheNameThenOpensTheBoard) {
  Board r;
  EXPECT_TRUE(r.log.Contains("Start SignIn True"));  // the launch's silent try, with no profile
  // The silent try leaves the key unset; it is written once the player asks for the board.
  EXPECT_FALSE(r.table.HasKey("GPSignInSilence"));
  r.sdk().ReportScore("HighScore", 1200);  // signed out: kept, not lost
  r.sdk().ShowLeaderboard();
  r.Frames(1);
  ASSERT_TRUE(r.Shown("SignInUI"));
  EXPECT_FALSE(r.Shown("LeaderboardUI"));

  r.SignInAs("ACE");
  EXPECT_FALSE(r.Shown("SignInUI"));
  ASSERT_TRUE(r.Shown("LeaderboardUI"));
  EXPECT_EQ(r.RowName(0), "ACE");
  EXPECT_TRUE(r.RowIsOwn(0));
  EXPECT_EQ(r.RowScore(0), "1200");
  EXPECT_FALSE(r.Shown("LeaderboardRow1"));
  EXPECT_EQ(r.table.GetInt("GPSignInSilence", 1), 0);  // the board was asked for: never silent

  r.Tap("btnCloseLeaderboard");
  EXPECT_FALSE(r.Shown("LeaderboardUI"));
  r.sdk().ShowLeaderboard();  // signed in now: straight to the board
  r.Frames(1);
  EXPECT_TRUE(r.Shown("LeaderboardUI"));
  r.PressKey(eg::Key::Escape);
  EXPECT_FALSE(r.Shown("LeaderboardUI"));
}

TEST(Leaderboard, ABestStoredBeforeSignInIsOnTheBoardOnceSignedIn) {
  Board r([](eg::Scene& s) {
    s.settings().SetInt("IsGameStartedFirstTime", 0);  // a returning player
    // The test reports no score itself, so the 1000 on the board has to come from this stored
    // best.
    s.settings().SetInt("HighScore", 1000);
  });
  r.sdk().ShowLeaderboard();
  r.Frames(1);
  r.SignInAs("ACE");
  ASSERT_TRUE(r.Shown("LeaderboardRow0"));
  EXPECT_EQ(r.RowScore(0), "1000");
}

TEST(Leaderboard, AFailedSignInShowsNothingAndAsksAgainOnlyOnTheNextPress) {
  Board r;
  r.sdk().ShowLeaderboard();
  r.Frames(1);
  ASSERT_TRUE(r.Shown("SignInUI"));
  r.Tap("btnSignInCancel");
  // Leaves time for a second request to show itself; the count of one interactive try below proves
  // none came.
  r.Frames(30);
  EXPECT_FALSE(r.Shown("SignInUI"));
  EXPECT_FALSE(r.Shown("LeaderboardUI"));
  EXPECT_EQ(r.log.Count("Start SignIn False"), 1);

  r.sdk().ShowLeaderboard();
  r.Frames(1);
  EXPECT_TRUE(r.Shown("SignInUI"));
  r.PressKey(eg::Key::Escape);  // cancels from the keyboard too
  EXPECT_FALSE(r.Shown("SignInUI"));
  EXPECT_EQ(r.log.Count("Start SignIn False"), 2);
}

TEST(Leaderboard, TheNameCanBeTypedAndABlankNameIsRefused) {
  Board r;
  r.sdk().ShowLeaderboard();
  r.Frames(1);
  auto& panel = *r.scene.FindObjectOfType<SignInPanel>();
  r.Type("  \n");  // spaces only, then Enter: refused, the panel stays
  EXPECT_TRUE(r.Shown("SignInUI"));
  // The letters give ZED THE 3RD, the two backspaces take off D and R, and the last D makes ZED
  // THE 3D. The spaces refused before leave nothing in front.
  r.Type("zed the 3rd!?\b\bD");  // lower case goes up; ! and ? are not taken
  EXPECT_EQ(panel.name(), "ZED THE 3D");
  r.Type("-longer name");  // stops at the length limit
  EXPECT_EQ(panel.name().size(), SignInPanel::kMaxNameLength);
  r.Type("\n");
  r.Frames(2);
  EXPECT_TRUE(r.Shown("LeaderboardUI"));
  // Nobody has a score yet, so the board opens on its empty text.
  EXPECT_TRUE(r.FindAny("LeaderboardEmpty")->GetComponent<eg::Text>()->enabled);
}

TEST(Leaderboard, HighScoreGoesToTheConfiguredBoardAndOtherNamesToNone) {
  Board r;
  // Static, so it outlives this Board; the test clears it at its end to leave the next one an
  // unconfigured board.
  TarnSDK::GamePlatform::highScoreLeaderboardId = "board.high";
  r.sdk().ShowLeaderboard();
  r.Frames(1);
  r.SignInAs("ACE");
  r.sdk().ReportScore("HighScore", 900);
  r.sdk().ReportScore("Other", 5);
  r.sdk().ReportScore("HighScore", 700);  // not a best: the board keeps 900
  r.Frames(2);
  EXPECT_TRUE(r.log.Contains("AndroidLeaderboard: ReportScore board.high 900"));
  EXPECT_TRUE(r.log.Contains("AndroidLeaderboard: ReportScore  5"));

  GameServicesStore store;
  std::string error;
  ASSERT_TRUE(store.OpenForReading(r.dir.path(), error)) << error;
  const auto high = store.Top("board.high", 8);
  // The 900 and the 700 make one entry, since the board keeps one best per player; the 5 reported
  // under another name stays off it.
  ASSERT_EQ(high.size(), 1u);
  EXPECT_EQ(high[0].score, 900);
  EXPECT_EQ(high[0].name, "ACE");
  ASSERT_EQ(store.Top("", 8).size(), 1u);
  EXPECT_EQ(store.Top("", 8)[0].score, 5);
  TarnSDK::GamePlatform::highScoreLeaderboardId.clear();
}

// A relaunch after a won level: the board opens on the configured one before any score of
// this launch is reported.
TEST(Leaderboard, ARelaunchOpensOnTheConfiguredBoard) {
  Board r([](eg::Scene& s) {
    // Fills the store in the settings folder before the services start; the store closes as the
    // function returns.
    GameServicesStore store;
    std::string error;
    ASSERT_TRUE(store.Open(s.settings().path().parent_path(), error)) << error;
    const auto profile = store.CreateProfile("ACE");
    ASSERT_TRUE(profile);
    ASSERT_TRUE(store.ReportScore("board.high", profile->playerId, 1000));
  });
  // Set after the launch's frames, so the id has to be looked up when the board is asked for, not
  // at startup.
  TarnSDK::GamePlatform::highScoreLeaderboardId = "board.high";
  r.sdk().ShowLeaderboard();
  r.Frames(2);
  ASSERT_TRUE(r.Shown("LeaderboardUI"));
  EXPECT_EQ(r.RowName(0), "ACE");
  EXPECT_EQ(r.RowScore(0), "1000");
  TarnSDK::GamePlatform::highScoreLeaderboardId.clear();
}

TEST(Leaderboard, SecondServiceObjectsRemoveThemselvesAndMakeNoSecondImplementation) {
  // Adds a second of each service object beside the rig's own. The template names the
  // implementation a facade creates, so a second facade that got as far as its start would make a
  // second TarnSDKV1.
  Board r({}, [](eg::Scene& s) {
    s.CreateObject("TarnSDK").AddComponent<TarnSDK>().sdkTemplate = {"TarnSDKV1"};
    s.CreateObject("AdsManager").AddComponent<AdsManager>();
    s.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
  });
  int facades = 0, implementations = 0, ads = 0, managers = 0;
  for (eg::Transform* root : r.scene.roots()) {
    facades += root->gameObject().GetComponent<TarnSDK>() != nullptr;
    implementations += root->gameObject().GetComponent<TarnSDKV1>() != nullptr;
    ads += root->gameObject().GetComponent<AdsManager>() != nullptr;
    managers += root->gameObject().GetComponent<AnalyticsManager>() != nullptr;
  }
  EXPECT_EQ(facades, 1);
  EXPECT_EQ(implementations, 1);
  EXPECT_EQ(ads, 1);
  EXPECT_EQ(managers, 1);
  // The object counts would miss a duplicate that started up and then removed itself; a second log
  // line would give it away.
  EXPECT_EQ(r.log.Count("TarnSDKV1:Init"), 1);
  EXPECT_EQ(r.log.Count("AdsManager Inited"), 1);
  EXPECT_EQ(r.Analytics(), (std::vector<std::string>{"MenuFirstTime", "openApp_1", "firstOpen"}));
}

TEST(Leaderboard, LevelEventsCarryTheLevelNumber) {
  Board r;
  r.trace.clear();
  r.sdk().TrackLevelStart(7);
  r.sdk().TrackLevelCompleted(7);
  r.sdk().TrackLevelFailed(7);
  r.sdk().TrackLevelStart(12);
  EXPECT_EQ(r.Analytics(), (std::vector<std::string>{"level_start_7", "level_completed_7",
                                                     "level_failed_7", "level_start_12"}));
  EXPECT_EQ(r.scene.time.targetFrameRate, 60);
}

// The profile and the scores outlive the run; the next launch signs in without asking.
TEST(LocalGameServices, AStoredProfileSignsInSilentlyAndScoresAreKept) {
  TempDir dir;
  // The first launch finds an empty folder and its silent sign-in fails; the second finds the
  // profile and succeeds.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch + 1));
    if (launch == 1) {
      // No panel in these scenes: an interactive sign-in cannot ask, so make the profile here.
      GameServicesStore store;
      std::string error;
      ASSERT_TRUE(store.Open(dir.path(), error)) << error;
      auto profile = store.CreateProfile("ACE");
      ASSERT_TRUE(profile);
      ASSERT_TRUE(store.ReportScore("b", profile->playerId, 300));
      // An unknown player is refused, so the 900 must not appear on top of the 300 at the end.
      EXPECT_FALSE(store.ReportScore("b", "local-someone-else", 900));
    }
    eg::Scene scene;
    auto& services = scene.AddSystem<LocalGameServices>(scene, dir.path());
    services.Initialize({});
    services.Activate();
    // Empty until the answer comes, which tells no answer yet from an answer of false.
    std::optional<bool> silent;
    services.Authenticate(true, [&](bool ok) { silent = ok; });
    EXPECT_FALSE(silent) << "answered inside the call";
    scene.Frame(eg::Scene::kHeadlessFrame);
    scene.Frame(eg::Scene::kHeadlessFrame);
    ASSERT_TRUE(silent);
    EXPECT_EQ(*silent, launch == 1);
    if (launch == 1) {
      std::optional<bool> reported;
      // 200 is below the stored 300: the report is still answered true, but the best stays 300.
      services.ReportScore("b", 200, [&](bool ok) { reported = ok; });
      scene.Frame(eg::Scene::kHeadlessFrame);
      scene.Frame(eg::Scene::kHeadlessFrame);
      EXPECT_EQ(reported, true);
    }
  }
  GameServicesStore store;
  std::string error;
  ASSERT_TRUE(store.Open(dir.path(), error));
  ASSERT_EQ(store.Top("b", 8).size(), 1u);
  EXPECT_EQ(store.Top("b", 8)[0].score, 300);
}

// A folder that cannot be written still signs the stored player in and shows their scores;
// a score of this session is not reported as kept.
TEST(LocalGameServices, AReadOnlyFolderSignsTheStoredPlayerInWithoutSaving) {
  TempDir dir;
  {
    GameServicesStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir.path(), error)) << error;
    const auto profile = store.CreateProfile("ACE");
    ASSERT_TRUE(profile);
    ASSERT_TRUE(store.ReportScore("b", profile->playerId, 300));
  }
  EXPECT_EQ(InChild([&] {
              MakeReadOnly(dir.path());
              eg::LogCapture log;
              eg::Scene scene;
              auto& services = scene.AddSystem<LocalGameServices>(scene, dir.path());
              services.Initialize({});
              services.Activate();
              std::optional<bool> silent, reported;
              services.Authenticate(true, [&](bool ok) { silent = ok; });
              scene.Frame(eg::Scene::kHeadlessFrame);
              // Answered false because the 900 cannot be saved; the check after the child still
              // finds 300.
              services.ReportScore("b", 900, [&](bool ok) { reported = ok; });
              scene.Frame(eg::Scene::kHeadlessFrame);
              scene.Frame(eg::Scene::kHeadlessFrame);
              EXPECT_EQ(silent, true);
              EXPECT_EQ(reported, false);
              ASSERT_FALSE(log.lines().empty());
              EXPECT_TRUE(log.lines()[0].ends_with(
                  "(the folder is read-only); the stored profile and scores are shown, but "
                  "nothing new is saved this session"))
                  << log.lines()[0];
            }),
            0);
  // The mode set in the child stays on the folder, so it has to be undone before the store can be
  // opened for writing.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  GameServicesStore store;
  std::string error;
  ASSERT_TRUE(store.Open(dir.path(), error)) << error;
  ASSERT_EQ(store.Top("b", 8).size(), 1u);
  EXPECT_EQ(store.Top("b", 8)[0].score, 300);
}

// A disk that fills mid-game: no score after it is answered as kept, and no profile is made.
TEST(LocalGameServices, AfterTheDiskFillsNothingIsAnsweredAsKept) {
  TempDir dir;
  {
    GameServicesStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir.path(), error)) << error;
    ASSERT_TRUE(store.CreateProfile("ACE"));
  }
  EXPECT_EQ(InChild([&] {
              eg::LogCapture log;
              eg::Scene scene;
              auto& services = scene.AddSystem<LocalGameServices>(scene, dir.path());
              services.Initialize({});
              services.Activate();
              services.Authenticate(true, {});
              FillDisk();
              std::vector<bool> answers;
              // Two reports, to show that the failure lasts beyond the first one; each gets
              // exactly one answer.
              for (int64_t score : {100, 200}) {
                services.ReportScore("b", score, [&](bool ok) { answers.push_back(ok); });
                scene.Frame(eg::Scene::kHeadlessFrame);
                scene.Frame(eg::Scene::kHeadlessFrame);
              }
              EXPECT_EQ(answers, (std::vector<bool>{false, false}));
            }),
            0);
}

// The platform's leaderboard, as the phone build would have it.
struct FakePlatform : eg::PlatformLeaderboard {
  LocalUser user;
  bool grant = true;
  std::vector<std::string> calls;
  const LocalUser& localUser() const override { return user; }
  void Authenticate(std::function<void(bool)> done) override {
    calls.push_back("Authenticate");
    // Set before the answer, so a callback that asks for the user already sees the new state.
    user.authenticated = grant;
    done(grant);
  }
  // Answers true only when signed in. The score comes before the id here, the reverse of the
  // board's own ReportScore.
  void ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override {
    calls.push_back("ReportScore " + id + " " + std::to_string(score));
    done(user.authenticated);
  }
  void ShowLeaderboardUI() override { calls.push_back("ShowLeaderboardUI"); }
};

TEST(IosLeaderboard, SignsInThroughThePlatformAndReportsItsAnswers) {
  struct Case {
    bool grant;
    std::vector<std::string> lines;
    int callbacks;
  };
  // A grant calls back twice, once for Init and once for the score; a refusal calls back for
  // neither, and only the log tells of the failure.
  const Case cases[] = {
      {true,
       {"IosLeaderboard:Init", "SignIn : False", "Authentication successful",
        "Username: Ace\nUser ID: G:42\nIsUnderage: False", "SignIn : True",
        "(IOS) Leaderboard update success: True"},
       2},
      {false,
       {"IosLeaderboard:Init", "SignIn : False", "Authentication failed", "SignIn : False",
        "(IOS) Leaderboard update success: False"},
       0},
  };
  for (const Case& c : cases) {
    eg::Scene scene;
    auto& platform = scene.AddSystem<FakePlatform>();
    platform.grant = c.grant;
    platform.user = {false, "Ace", "G:42", false};
    IosLeaderboard board(scene);
    eg::LogCapture log;
    int called = 0;
    board.Init([&] { ++called; });
    EXPECT_TRUE(board.IsInited());
    (void)board.IsSignIn();
    board.ReportScore("ios.high", 500, [&] { ++called; });
    board.ShowLeaderboard();
    EXPECT_EQ(log.lines(), c.lines);
    EXPECT_EQ(called, c.callbacks);
    // The same in both cases: a refused sign-in does not keep the score or the board request from
    // the platform.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"Authenticate", "ReportScore ios.high 500",
                                                        "ShowLeaderboardUI"}));
  }
}

TEST(TarnLeaderboard, TheBaseHasNoServiceBehindIt) {
  TarnSDKV1::TarnLeaderboard base;
  eg::LogCapture log;
  // A null callback is accepted, and the base stays uninitialised even after Init, having only
  // logged its one line.
  base.Init(nullptr);
  EXPECT_FALSE(base.IsInited());
  EXPECT_FALSE(base.IsSignIn());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"TarnLeaderboard Init"});
}

}  // namespace

namespace {

// The title's own buttons reach the services through the facade.
TEST(Leaderboard, TheTitleOpensTheSignInAndHasNoStarWithoutAStorePage) {
  Board r;
  r.Seconds(4);  // the title's entrance brings the buttons in
  // The button ends where ShowLeaderboard does for a player who is signed out: at the name panel.
  r.Tap("BtnLeaderBoard");
  r.Frames(1);
  EXPECT_TRUE(r.Shown("SignInUI"));
  r.Tap("btnSignInCancel");
  // No package identifier is configured: no star, as it would open nothing.
  EXPECT_FALSE(r.Shown("BtnRate"));
}

}  // namespace
