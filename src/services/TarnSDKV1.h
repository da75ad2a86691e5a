#pragma once
// The services behind the facade: the leaderboard backend, the advertising component, the
// analytics manager and the store and social links. Made by the facade from its template and
// kept alive with it across scene changes. Each call reaches its manager through the
// manager's live instance and does nothing when that manager is absent.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "services/TarnSDK.h"

class TarnSDKV1 : public eg::Behaviour, public TarnSDK::ITarnSDK {
 public:
  /// Base of the leaderboard backends; on its own it has no service behind it.
  class TarnLeaderboard {
   public:
    /// Runs on success only, on the main thread; may be empty. Init calls it at once when the
    /// player is signed in already, otherwise it comes with the service's answer.
    using Callback = std::function<void()>;
    virtual ~TarnLeaderboard() = default;
    [[nodiscard]] virtual bool IsInited() { return false; }
    /// Sets the backend up and tries a silent sign-in; `callback` once signed in. The base
    /// only logs "TarnLeaderboard Init" and never calls it.
    virtual void Init(Callback callback);
    /// `score` in points, for the platform's board `leaderboardID`; `callback` once accepted.
    virtual void ReportScore(const std::string& /*leaderboardID*/, int64_t /*score*/,
                             Callback /*callback*/) {}
    virtual void ShowLeaderboard() {}
    [[nodiscard]] virtual bool IsSignIn() { return false; }
    /// `silence`: without showing anything to the player. `callback` once signed in.
    virtual void SignIn(Callback /*callback*/, bool /*silence*/) {}
  };

  /// The application's store package (a setting), for the rating link; empty: Rate only logs.
  std::string packageId;
  /// The social page (a setting) that sharing and liking open; empty: they only log.
  std::string socialPage;

  /// Made by Init (the game-services backend); owned here. Null before Init.
  std::unique_ptr<TarnLeaderboard> leaderboard;

  /// Sets the target frame rate to 60 and makes and initialises the leaderboard backend,
  /// which signs in silently when it can. Each successful sign-in reports the stored high
  /// score (above 0) to the "HighScore" board.
  void Init() override;
  /// Passed to the backend once it is initialised, signed in or not (it keeps the score of a
  /// signed-out player); dropped before that.
  void ReportScore(const std::string& leaderboardId, int64_t score) override;
  /// Initialises, then signs in (showing the sign-in), then opens the board: each step that
  /// succeeds calls this again, so one press goes as far as it can. A failed step ends it
  /// until the next press.
  void ShowLeaderboard() override;
  /// Counted analytics events ("firstGameStart" …); `overValue` is not used.
  void OnGameStart() override;
  void OnGameOver(const std::string& overValue) override;
  void OnGameResume() override {}
  void OnGamePause() override {}
  /// Analytics events "level_failed_<n>", "level_start_<n>", "level_completed_<n>".
  void TrackLevelFailed(int n) override;
  void TrackLevelStart(int n) override;
  void TrackLevelCompleted(int n) override;
  void ShowFullScreen() override;
  void ShowBanner(bool visible) override;
  /// Without an advertising component `callback` gets false at once, inside this call.
  void ShowVideoReward(std::function<void(bool)> callback) override;
  bool IsVideoRewardReady() override;
  /// Share and Like open the social page.
  void Share() override;
  /// Opens "market://details?id=<packageId>", or its web page where the store cannot open.
  void Rate() override;
  void Like() override;

 private:
  void TrackEvent(const std::string& name);
  /// Opens the social page, or logs why not.
  void OpenSocialPage(const char* operation);
};
