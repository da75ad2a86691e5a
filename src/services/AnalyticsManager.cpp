/*
 * Brings analytics up in stages and turns the game's milestones into events. Start asks the client
 * to check itself; a good answer leads through OnDependencies to InitializeAnalytics, which opens
 * the gate, and then to gameOpen. Until the gate is open both send methods return before they look
 * up the client. Counters in the settings table carry the launch number and the ordinal events
 * from one run to the next.
 */
#include "services/AnalyticsManager.h"

#include <chrono>
#include <limits>

#include "engine/AnalyticsClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"

void AnalyticsManager::Awake() {
  if (instance && instance != this) {
    scene().Destroy(&gameObject());
    return;
  }
  instance = this;
}

void AnalyticsManager::Start() {
  // Keeps a manager that lost in Awake from starting a second check and counting the launch twice.
  if (instance != this) return;
  scene().DontDestroyOnLoad(gameObject());
  eg::AnalyticsClient* client = Client();
  if (!client) {
    eg::Log("AnalyticsManager: no analytics client; no events this run");
    return;
  }
  // The answer may come after this object is gone, so the callback holds a Ref and tests it before
  // use instead of capturing `this`.
  client->CheckAndFixDependenciesAsync(
      [self = eg::Ref<AnalyticsManager>(this)](eg::DependencyStatus status) {
        if (self) self->OnDependencies(status);
      });
}

void AnalyticsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

eg::AnalyticsClient* AnalyticsManager::Client() const {
  return scene().GetSystem<eg::AnalyticsClient>();
}

void AnalyticsManager::OnDependencies(eg::DependencyStatus status) {
  if (status != eg::DependencyStatus::Available) {
    eg::Log("Could not resolve all analytics dependencies: " +
            std::string(eg::DependencyStatusName(status)));
    return;
  }
  InitializeAnalytics();
  // Has to follow InitializeAnalytics: gameOpen raises its counter even when the event is dropped,
  // so run earlier it would use up "firstOpen" unsent.
  gameOpen();
}

namespace {

// A stored count one further; one stored at the top (by hand, or a very long life) stays there
// instead of wrapping round to the most negative.
int CountedOnce(int count) {
  return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

}  // namespace

void AnalyticsManager::InitializeAnalytics() {
  eg::AnalyticsClient* client = Client();
  eg::Log("Enabling data collection.");
  client->SetAnalyticsCollectionEnabled(true);
  eg::Log("Set user properties.");
  // Kept by the local client with the events; nothing sends it anywhere.
  client->SetUserProperty("sign_up_method", "Google");
  client->SetMinimumSessionDuration(std::chrono::seconds(10));
  client->SetSessionTimeoutDuration(std::chrono::minutes(30));
  // Set before the first sendTrackEvent below, which would otherwise drop its event.
  analyticsInitialized = true;
  sendTrackEvent("MenuFirstTime");
  eg::SettingsTable& settings = scene().settings();
  // With no stored value the count goes from 0 to 1 and the event is "openApp_1"; the next such
  // launch sends "openApp_2".
  gameCount = CountedOnce(settings.GetInt("openApp", 0));
  settings.SetInt("openApp", gameCount);
  sendTrackEvent("openApp_" + std::to_string(gameCount));
}

void AnalyticsManager::SendOrdinal(std::string_view key, const std::array<const char*, 3>& events) {
  eg::SettingsTable& settings = scene().settings();
  const int k = settings.GetInt(key, 0);
  // The count before this call is the index: 0 sends the first name, 2 the third, and 3 or more
  // sends nothing. The lower bound keeps a negative stored value from indexing outside the array.
  if (k >= 0 && k < 3) sendTrackEvent(events[static_cast<size_t>(k)]);
  settings.SetInt(key, CountedOnce(k));
}

void AnalyticsManager::gameOpen() {
  SendOrdinal("openCount", {"firstOpen", "secondOpen", "thirdOpen"});
}

void AnalyticsManager::gameStart() {
  SendOrdinal("gameStartCount", {"firstGameStart", "secondGameStart", "thirdGameStart"});
}

void AnalyticsManager::gameOver() {
  SendOrdinal("gameOverCount", {"firstGameOver", "secondGameOver", "thirdGameOver"});
}

void AnalyticsManager::sendTrackEvent(const std::string& eventName) {
  if (!analyticsInitialized) return;
  eg::Log("Send event " + eventName);
  Client()->LogEvent(eventName, {});
}

void AnalyticsManager::sendGameScore(int score, const std::string& mode) {
  if (!analyticsInitialized) return;
  eg::Log("Send event sendGameScore");
  Client()->LogEvent("onGameOver", {{"gameMode", mode}, {"gameScore", int64_t{score}}});
}
