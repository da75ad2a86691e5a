/*
 * Passes the game's service calls to one implementation component chosen at start-up. Start claims
 * the shared instance, builds the template's object and remembers the first component on it that
 * casts to ITarnSDK. Each later call writes its log line, looks that component up again through
 * Sdk() and hands the arguments on, so calls made before Start or after the object is gone end at
 * the log line.
 */
#include "services/TarnSDK.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/BoolText.h"

std::string TarnSDK::GamePlatform::GetLeaderboardId(const std::string& name) {
  return name == "HighScore" ? highScoreLeaderboardId : std::string();
}

void TarnSDK::Start() {
  // A second facade leaves here before it builds an implementation or runs Init, so the first one
  // keeps its component and is not initialised twice.
  if (instance && instance != this) {
    scene().Destroy(&gameObject());
    return;
  }
  instance = this;
  scene().DontDestroyOnLoad(gameObject());
  if (!sdkTemplate.empty()) {
    if (eg::GameObject* impl = scene().Instantiate(sdkTemplate)) {
      // The first match in component order wins. When none matches, sdkObject stays empty and
      // calls are only logged.
      for (auto& c : impl->components())
        if (dynamic_cast<ITarnSDK*>(c.get())) {
          sdkObject = c.get();
          break;
        }
      // The implementation is an object of its own, so keeping the facade's object across scenes
      // does not cover it.
      scene().DontDestroyOnLoad(*impl);
    }
  }
  Init();
}

void TarnSDK::OnDestroy() {
  // A duplicate destroyed by Start also ends up here; the test keeps it from clearing the first
  // facade's pointer.
  if (instance == this) instance = nullptr;
}

TarnSDK::ITarnSDK* TarnSDK::Sdk() const {
  // The reference holds a plain component, so the interface is reached by a run-time cast, which
  // gives null for a null pointer.
  return dynamic_cast<ITarnSDK*>(sdkObject.Get());
}

void TarnSDK::Init() {
  eg::Log("TarnSDK: Init");
  if (auto* sdk = Sdk()) sdk->Init();
}

void TarnSDK::ReportScore(const std::string& leaderboardId, int64_t score) {
  eg::Log("TarnSDK: ReportScore");
  // "HighScore" is swapped for the configured id here, so the implementation never sees the game's
  // own name.
  if (auto* sdk = Sdk()) sdk->ReportScore(GamePlatform::GetLeaderboardId(leaderboardId), score);
}

void TarnSDK::ShowLeaderboard() {
  eg::Log("TarnSDK: ShowLeaderboard");
  if (auto* sdk = Sdk()) sdk->ShowLeaderboard();
}

void TarnSDK::OnGameStart() {
  eg::Log("TarnSDK: OnGameStart");
  if (auto* sdk = Sdk()) sdk->OnGameStart();
}

void TarnSDK::OnGameOver(const std::string& overValue) {
  eg::Log("TarnSDK: OnGameOver");
  if (auto* sdk = Sdk()) sdk->OnGameOver(overValue);
}

void TarnSDK::OnGameResume() {
  eg::Log("TarnSDK: OnGameResume");
  if (auto* sdk = Sdk()) sdk->OnGameResume();
}

void TarnSDK::OnGamePause() {
  eg::Log("TarnSDK: OnGamePause");
  if (auto* sdk = Sdk()) sdk->OnGamePause();
}

void TarnSDK::ShowFullScreen() {
  eg::Log("TarnSDK: ShowFullScreen");
  if (auto* sdk = Sdk()) sdk->ShowFullScreen();
}

void TarnSDK::ShowBanner(bool visible) {
  eg::Log(std::string("TarnSDK: ShowBanner = ") + TrueFalse(visible));
  if (auto* sdk = Sdk()) sdk->ShowBanner(visible);
}

void TarnSDK::ShowVideoReward(std::function<void(bool)> callback) {
  eg::Log("TarnSDK: ShowVideoReward");
  if (auto* sdk = Sdk()) sdk->ShowVideoReward(std::move(callback));
}

bool TarnSDK::IsVideoRewardReady() {
  eg::Log("TarnSDK: IsVideoRewardReady");
  auto* sdk = Sdk();
  return sdk && sdk->IsVideoRewardReady();
}

void TarnSDK::Rate() {
  eg::Log("TarnSDK: Rate");
  if (auto* sdk = Sdk())
    sdk->Rate();
  else
    eg::Log("TarnSDK: Rate Error");
}

void TarnSDK::Share() {
  eg::Log("TarnSDK: Share");
  if (auto* sdk = Sdk()) sdk->Share();
}

void TarnSDK::Like() {
  eg::Log("TarnSDK: Like");
  if (auto* sdk = Sdk()) sdk->Like();
}

void TarnSDK::TrackLevelStart(int level) {
  eg::Log("TarnSDK: TrackLevelStart");
  if (auto* sdk = Sdk()) sdk->TrackLevelStart(level);
}

void TarnSDK::TrackLevelFailed(int level) {
  eg::Log("TarnSDK: TrackLevelFailed");
  if (auto* sdk = Sdk()) sdk->TrackLevelFailed(level);
}

void TarnSDK::TrackLevelCompleted(int level) {
  eg::Log("TarnSDK: TrackLevelCompleted");
  if (auto* sdk = Sdk()) sdk->TrackLevelCompleted(level);
}
