#pragma once
// The analytics client of this machine: events go to the local event store (analytics.db in
// the data folder) and to the trace as "analytics" records. Nothing is sent anywhere. The
// dependency check opens the store on a worker thread and answers the frame after it was asked.

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>

#include "engine/AnalyticsClient.h"
#include "services/AnalyticsStore.h"
#include "services/DeferredCallbacks.h"

namespace eg {
class Scene;
}

class LocalAnalytics : public eg::AnalyticsClient {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  struct Options {
    /// The folder of analytics.db; empty keeps the events in memory.
    std::filesystem::path folder;
    /// The check reports the client unavailable without opening anything (for tests and for
    /// players who want no analytics at all).
    bool reportUnavailable = false;
    /// Wall-clock time of an event; the system clock when empty.
    Clock clock;
  };

  LocalAnalytics(eg::Scene& scene, Options options);
  ~LocalAnalytics() override;

  void CheckAndFixDependenciesAsync(std::function<void(eg::DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetMinimumSessionDuration(std::chrono::milliseconds duration) override;
  void SetSessionTimeoutDuration(std::chrono::milliseconds duration) override;
  void LogEvent(std::string_view name,
                const std::vector<eg::AnalyticsParameter>& parameters) override;

  void FrameEnd(float dt) override;

  /// "YYYY-MM-DDTHH:MM:SSZ" of a point in time.
  [[nodiscard]] static std::string UtcStamp(std::chrono::system_clock::time_point at);

 private:
  eg::Scene& scene_;
  Options options_;
  AnalyticsStore store_;
  std::future<bool> opening_;
  std::string openError_;
  DeferredCallbacks answers_;
  bool storeReady_ = false;
  bool collecting_ = false;
  int64_t session_ = 0;
  std::chrono::milliseconds sessionTimeout_{std::chrono::minutes(30)};
  std::optional<double> lastEventAt_;  // unscaled seconds, for the session timeout
};
