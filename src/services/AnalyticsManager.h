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
  /// The live manager.
  static inline AnalyticsManager* instance = nullptr;

  /// Events are sent only while true; set once the client reported itself available.
  bool analyticsInitialized = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Counts a counted launch and sends its ordinal event (first three launches only).
  void gameOpen();
  void gameStart();
  void gameOver();
  /// An event without parameters; nothing before initialisation.
  void sendTrackEvent(const std::string& eventName);
  void sendGameScore(int score, const std::string& mode);

 private:
  void OnDependencies(eg::DependencyStatus status);
  void InitializeAnalytics();
  /// Reads `key`, sends the ordinal event for counts 0 to 2, stores count + 1.
  void SendOrdinal(std::string_view key, const std::array<const char*, 3>& events);
  [[nodiscard]] eg::AnalyticsClient* Client() const;

  int gameCount = 0;
};
