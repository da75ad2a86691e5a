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
  /// What an implementation of the services offers.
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

  /// The live facade.
  static inline TarnSDK* instance = nullptr;

  /// Carries the implementation (a component deriving from ITarnSDK); may be empty.
  eg::Template sdkTemplate;

  void Start() override;
  void OnDestroy() override;

  void Init();
  void ReportScore(const std::string& leaderboardId, int64_t score);
  void ShowLeaderboard();
  void OnGameStart();
  void OnGameOver(const std::string& overValue);
  void OnGameResume();
  void OnGamePause();
  void ShowFullScreen();
  void ShowBanner(bool visible);
  void ShowVideoReward(std::function<void(bool)> callback);
  [[nodiscard]] bool IsVideoRewardReady();
  void Rate();
  void Share();
  void Like();
  void TrackLevelStart(int level);
  void TrackLevelFailed(int level);
  void TrackLevelCompleted(int level);

 private:
  /// The implementation component, if its object still exists.
  ITarnSDK* Sdk() const;

  eg::Ref<eg::Component> sdkObject;
};
