/*
 * Opens an event store on a worker thread when asked for a dependency check, then writes events to
 * that store and to the trace. storeReady_ guards the game thread's use of the store: it turns
 * true only once the worker's result has been collected, so the two threads do not use the store
 * together. FrameEnd has to run each frame, since it delivers the answers and retries waiting
 * writes.
 */
#include "services/LocalAnalytics.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Scene.h"

LocalAnalytics::LocalAnalytics(eg::Scene& scene, Options options)
    : scene_(scene), options_(std::move(options)), answers_(scene.time) {
  if (!options_.clock) options_.clock = [] { return std::chrono::system_clock::now(); };
}

LocalAnalytics::~LocalAnalytics() {
  // The worker writes to store_ and openError_. openError_ is declared after opening_ and so is
  // destroyed before it; the future's own destructor would wait too late.
  if (opening_.valid()) opening_.wait();
}

std::string LocalAnalytics::UtcStamp(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(eg::DependencyStatus)> done) {
  if (options_.reportUnavailable) {
    answers_.Post([done] { done(eg::DependencyStatus::UnavailableDisabled); });
    return;
  }
  // With a check in frame 10 this is 11. Further checks, while an opening is planned or running,
  // share that one instead of starting another.
  if (!storeReady_ && !opening_.valid() && !openFrom_) openFrom_ = scene_.time.frameCount + 1;
  answers_.Post([this, done] {
    // get() blocks until the worker is done and leaves the future invalid, so a second answer due
    // in the same frame skips this and reports the same storeReady_.
    if (opening_.valid()) {
      storeReady_ = opening_.get();
      if (storeReady_) {
        session_ = store_.NextSession();
      } else {
        eg::Warn("Analytics: cannot open the event store (" + openError_ + ")");
      }
    }
    done(storeReady_ ? eg::DependencyStatus::Available : eg::DependencyStatus::UnavailableMissing);
  });
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  collecting_ = enabled;
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  // Kept with the events, like everything else here; never sent.
  if (storeReady_) store_.SetProperty(name, value);
}

void LocalAnalytics::SetMinimumSessionDuration(std::chrono::milliseconds duration) {
  if (storeReady_)
    store_.SetProperty("session.minimumDurationMs", std::to_string(duration.count()));
}

void LocalAnalytics::SetSessionTimeoutDuration(std::chrono::milliseconds duration) {
  sessionTimeout_ = duration;
  if (storeReady_) store_.SetProperty("session.timeoutMs", std::to_string(duration.count()));
}

void LocalAnalytics::LogEvent(std::string_view name,
                              const std::vector<eg::AnalyticsParameter>& parameters) {
  if (!storeReady_ || !collecting_) {
    eg::Log("Analytics: event " + std::string(name) +
            " not kept: " + (storeReady_ ? "collection is off" : "the event store is not open"));
    return;
  }
  const double now = scene_.time.unscaledTime;
  // The first event has no predecessor and keeps the session chosen at opening. With the 30-minute
  // default, a gap of exactly 1800 s stays in the session and 1801 s starts a new one.
  if (lastEventAt_ && (now - *lastEventAt_) * 1000.0 > static_cast<double>(sessionTimeout_.count()))
    session_ = store_.NextSession();
  lastEventAt_ = now;

  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::ordered_json record = {{"event", name}};
  for (const auto& [key, value] : params.items()) record[key] = value;
  scene_.trace.Record("analytics", record);

  const AnalyticsStore::Event event{std::string(name), eg::JsonText(params),
                                    UtcStamp(options_.clock()), session_};
  // An append can succeed while the file is no longer being written, so both are checked.
  if (store_.Append(event) && store_.saving()) return;
  eg::Warn("Analytics: event " + event.name + " could not be stored");
  // A store that can no longer write its file is unavailable for the rest of the session.
  if (!store_.saving()) storeReady_ = false;
}

void LocalAnalytics::StartOpening() {
  if (!openFrom_ || scene_.time.frameCount < *openFrom_) return;
  openFrom_.reset();
  opening_ =
      std::async(std::launch::async, [this] { return store_.Open(options_.folder, openError_); });
}

void LocalAnalytics::PhysicsStep(float) {
  StartOpening();
}

void LocalAnalytics::FrameEnd(float) {
  // A frame without a physics step starts it here, before its answer waits for it.
  StartOpening();
  answers_.RunDue();
  // Skipped until the store is ready, because the worker may still be opening it.
  if (storeReady_) store_.Retry();
}
