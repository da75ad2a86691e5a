#pragma once
// The analytics client of this machine: events go to the local event store (analytics.db in
// the data folder) and to the trace as "analytics" records. Nothing is sent anywhere. The
// dependency check opens the store on a worker thread and answers the frame after it was asked;
// the worker starts with that frame, so the frame that asked goes on screen without it.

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

  /// `scene` must outlive the client (it is one of the scene's systems).
  LocalAnalytics(eg::Scene& scene, Options options);
  /// Waits for an opening still running on the worker.
  ~LocalAnalytics() override;

  /// Answers Available once the store is open (the session is the one after the last
  /// stored), UnavailableMissing (logged) when it cannot be written (read-only, full disk),
  /// UnavailableDisabled with reportUnavailable. The answer comes at the end of the next frame; if
  /// the worker is not done by then, that frame waits for it. A check after a failed open tries
  /// again.
  void CheckAndFixDependenciesAsync(std::function<void(eg::DependencyStatus)> done) override;
  /// Off at first: events are kept only after this turns it on.
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  /// Stored with the events; nothing before the store is open.
  void SetUserProperty(std::string_view name, std::string_view value) override;
  /// Only stored, as "session.minimumDurationMs": no session is dropped for being short.
  void SetMinimumSessionDuration(std::chrono::milliseconds duration) override;
  /// 30 minutes until set; measured in unscaled time between two kept events.
  void SetSessionTimeoutDuration(std::chrono::milliseconds duration) override;
  /// Traces "analytics" with "event" and each parameter, and stores the event with the wall
  /// clock's time. Before the store is open or while collection is off: one log line, nothing
  /// kept or traced. A failed write is logged.
  void LogEvent(std::string_view name,
                const std::vector<eg::AnalyticsParameter>& parameters) override;

  /// Starts the opening a check asked for once the frame after the check's has begun.
  void PhysicsStep(float dt) override;
  /// Runs the answers that are due, and the events that waited for another connection's
  /// lock on the store.
  void FrameEnd(float dt) override;

  /// "YYYY-MM-DDTHH:MM:SSZ" of a point in time (UTC, whole seconds).
  [[nodiscard]] static std::string UtcStamp(std::chrono::system_clock::time_point at);

 private:
  void StartOpening();

  eg::Scene& scene_;
  Options options_;
  AnalyticsStore store_;
  std::future<bool> opening_;
  /// The frame from which the opening a check asked for may start.
  std::optional<int> openFrom_;
  std::string openError_;
  DeferredCallbacks answers_;
  bool storeReady_ = false;
  bool collecting_ = false;
  int64_t session_ = 0;
  std::chrono::milliseconds sessionTimeout_{std::chrono::minutes(30)};
  std::optional<double> lastEventAt_;  // unscaled seconds, for the session timeout
};
