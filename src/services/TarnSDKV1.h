#pragma once
// The services behind the facade: the leaderboard backend, the advertising component, the
// analytics manager and the store and social links.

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
    using Callback = std::function<void()>;
    virtual ~TarnLeaderboard() = default;
    [[nodiscard]] virtual bool IsInited() { return false; }
    virtual void Init(Callback callback);
    virtual void ReportScore(const std::string& /*leaderboardID*/, int64_t /*score*/,
                             Callback /*callback*/) {}
    virtual void ShowLeaderboard() {}
    [[nodiscard]] virtual bool IsSignIn() { return false; }
    virtual void SignIn(Callback /*callback*/, bool /*silence*/) {}
  };

  /// The application's store package (a setting), for the rating link.
  std::string packageId;
  /// The social page (a setting) that sharing and liking open.
  std::string socialPage;

  std::unique_ptr<TarnLeaderboard> leaderboard;

  void Init() override;
  void ReportScore(const std::string& leaderboardId, int64_t score) override;
  void ShowLeaderboard() override;
  void OnGameStart() override;
  void OnGameOver(const std::string& overValue) override;
  void OnGameResume() override {}
  void OnGamePause() override {}
  void TrackLevelFailed(int n) override;
  void TrackLevelStart(int n) override;
  void TrackLevelCompleted(int n) override;
  void ShowFullScreen() override;
  void ShowBanner(bool visible) override;
  void ShowVideoReward(std::function<void(bool)> callback) override;
  bool IsVideoRewardReady() override;
  void Share() override;
  void Rate() override;
  void Like() override;

 private:
  void TrackEvent(const std::string& name);
  /// Opens the social page, or logs why not.
  void OpenSocialPage(const char* operation);
};
