#pragma once
// Usage events of the game: launches, level starts, wins and losses, shown full-screen ads, and
// game starts and overs when the facade is told of them. Stored counters make the "first",
// "second" and "third" events possible across launches. Talks to the scene's analytics client.

#include <array>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"

namespace eg {
class AnalyticsClient;
enum class DependencyStatus;
}  // namespace eg

class AnalyticsManager : public eg::Behaviour {
 public:
  /// The live manager; null before the first Awake and after it is destroyed.
  static inline AnalyticsManager* instance = nullptr;

  /// Events are sent only while true; set once the client reported itself available (the
  /// frame after Start at the earliest), never cleared.
  bool analyticsInitialized = false;

  /// Becomes the instance; a later manager destroys its own object.
  void Awake() override;
  /// Survives scene changes and asks the scene's client to check itself. When it answers
  /// available: collection is enabled, "MenuFirstTime" and "openApp_<n>" are sent (n counts
  /// every launch with analytics, stored under "openApp") and gameOpen runs. Without a client, or
  /// when it answers unavailable, one log line and no events this run.
  void Start() override;
  void OnDestroy() override;

  // The ordinal events: the stored count (a settings key) is raised by one on every call,
  // sent or not, and the event goes out only for the first three calls ever.

  /// "firstOpen", "secondOpen", "thirdOpen"; key "openCount".
  void gameOpen();
  /// "firstGameStart" …; key "gameStartCount".
  void gameStart();
  /// "firstGameOver" …; key "gameOverCount".
  void gameOver();
  /// An event without parameters, logged "Send event <name>"; nothing before initialisation.
  void sendTrackEvent(const std::string& eventName);
  /// The event "onGameOver" with "gameMode" and "gameScore" (points); nothing before
  /// initialisation.
  void sendGameScore(int score, const std::string& mode);

 private:
  void OnDependencies(eg::DependencyStatus status);
  void InitializeAnalytics();
  /// Reads `key`, sends the ordinal event for counts 0 to 2, stores count + 1 (a damaged
  /// negative count sends nothing and climbs back to 0).
  void SendOrdinal(std::string_view key, const std::array<const char*, 3>& events);
  [[nodiscard]] eg::AnalyticsClient* Client() const;

  int gameCount = 0;
};
