#pragma once
// The one door to outside services: leaderboards, advertising, rating and sharing links and
// level tracking. Every call is logged and forwarded to the implementation object made from
// `sdkTemplate`, when there is one.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/TemplateRegistry.h"

class TarnSDK : public eg::Behaviour {
 public:
  /// What an implementation of the services offers. The facade forwards each call as it is,
  /// except that ReportScore gets the platform's leaderboard id in place of the game's name.
  class ITarnSDK {
   public:
    virtual ~ITarnSDK() = default;
    virtual void Init() = 0;
    virtual void ReportScore(const std::string& leaderboardId, int64_t score) = 0;
    virtual void ShowLeaderboard() = 0;
    virtual void OnGameStart() = 0;
    virtual void OnGameOver(const std::string& overValue) = 0;
    virtual void OnGameResume() = 0;
    virtual void OnGamePause() = 0;
    virtual void TrackLevelFailed(int n) = 0;
    virtual void TrackLevelStart(int n) = 0;
    virtual void TrackLevelCompleted(int n) = 0;
    virtual void ShowFullScreen() = 0;
    virtual void ShowBanner(bool visible) = 0;
    virtual void ShowVideoReward(std::function<void(bool)> callback) = 0;
    virtual bool IsVideoRewardReady() = 0;
    virtual void Share() = 0;
    virtual void Rate() = 0;
    virtual void Like() = 0;
  };

  /// The platform's names for the game's leaderboards.
  class GamePlatform {
   public:
    /// The identifier of the game-services leaderboard behind "HighScore" (a setting).
    static inline std::string highScoreLeaderboardId;
    /// "HighScore" gives that identifier; any other name the empty string.
    static std::string GetLeaderboardId(const std::string& name);
  };

  /// The live facade, set in Start and cleared when it is destroyed; null before the first
  /// frame and in scenes without one, so callers test it.
  static inline TarnSDK* instance = nullptr;

  /// Names the implementation's template (a component deriving from ITarnSDK). Empty: every
  /// call is only logged.
  eg::Template sdkTemplate;

  /// Becomes the instance and survives scene changes (a later facade destroys its own object);
  /// makes the implementation from sdkTemplate, which survives with it, then calls Init.
  void Start() override;
  void OnDestroy() override;

  // Each call below logs "TarnSDK: <call>" and forwards to the implementation when there is
  // one; without one it does nothing more.

  void Init();
  /// `leaderboardId` is the game's name of the board ("HighScore"); an unknown name is passed
  /// on as the empty id. `score` in points.
  void ReportScore(const std::string& leaderboardId, int64_t score);
  void ShowLeaderboard();
  void OnGameStart();
  /// `overValue` is free text for the implementation; the local one ignores it.
  void OnGameOver(const std::string& overValue);
  void OnGameResume();
  void OnGamePause();
  /// Asks for a full-screen ad; the advertising component decides whether one is due.
  void ShowFullScreen();
  /// The line logged is "TarnSDK: ShowBanner = True" or "= False".
  void ShowBanner(bool visible);
  /// `callback` gets whether the player earned the reward. Without an implementation it is
  /// never called; with one, at most once (see AdsManager::showVideoReward).
  void ShowVideoReward(std::function<void(bool)> callback);
  /// False without an implementation.
  [[nodiscard]] bool IsVideoRewardReady();
  /// Opens the store page; without an implementation also logs "TarnSDK: Rate Error".
  void Rate();
  void Share();
  void Like();
  /// `level` is the level number as the game counts it, from 1.
  void TrackLevelStart(int level);
  void TrackLevelFailed(int level);
  void TrackLevelCompleted(int level);

 private:
  /// The implementation component, if its object still exists; found by a cast each call.
  ITarnSDK* Sdk() const;

  eg::Ref<eg::Component> sdkObject;
};
