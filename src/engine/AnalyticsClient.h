#pragma once
// The analytics service as a scene system. The game's analytics manager is its only caller;
// a scene without one sends nothing.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/SceneSystem.h"

namespace eg {

/// What the dependency check found; only Available lets events through.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableOther
};

[[nodiscard]] inline std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

/// One named value sent with an event.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

class AnalyticsClient : public SceneSystem {
 public:
  /// Checks, and where it can fixes, what the client needs. `done` runs on the main thread in
  /// a later frame, never inside this call.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  /// While off, logged events are dropped.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetMinimumSessionDuration(std::chrono::milliseconds duration) = 0;
  /// A gap between events longer than this starts a new session.
  virtual void SetSessionTimeoutDuration(std::chrono::milliseconds duration) = 0;
  virtual void LogEvent(std::string_view name,
                        const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace eg
