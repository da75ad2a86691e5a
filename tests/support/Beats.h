#pragma once
// The beats of a timeline, each checked to the frame: a trace record, or a state of the scene
// turning true, expected at its time after a start mark within one frame (1/60 s). A delay
// moved by a tenth of a second fails; the frame a coroutine wakes on does not.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/Trace.h"

class Beats {
 public:
  /// One frame of the headless loop, and so the tolerance of every beat.
  static constexpr double kFrame = eg::Scene::kHeadlessFrame;

  /// Times beats from scene time `mark`, looking at the records `trace` (the rig's) gains
  /// from now on.
  Beats(const eg::Scene& scene, const std::vector<eg::Trace::Json>& trace, double mark)
      : scene_(scene), trace_(trace), mark_(mark), from_(trace.size()) {}

  /// Notes the first time `holds` is true, checked after each frame `Run` plays.
  void Watch(const std::string& beat, std::function<bool()> holds) {
    watches_.push_back({beat, std::move(holds)});
  }
  /// Plays `frame` until `seconds` past the mark (in scaled time; a paused game stops after
  /// as many frames as that takes unpaused).
  void Run(double seconds, const std::function<void()>& frame) {
    for (int left = static_cast<int>(seconds / kFrame) + 2;
         left > 0 && scene_.time.time - mark_ < seconds - kFrame / 2; --left) {
      frame();
      for (const auto& w : watches_)
        if (!seen_.count(w.beat) && w.holds()) seen_[w.beat] = scene_.time.time - mark_;
    }
  }

  /// The first watched state `beat` held at `seconds` after the mark, give or take a frame.
  [[nodiscard]] testing::AssertionResult StateAt(const std::string& beat, double seconds) const {
    auto it = seen_.find(beat);
    return Near(beat, it == seen_.end() ? std::nullopt : std::optional(it->second), seconds);
  }
  /// The first record of `kind` since the mark (whose "name" is `name` unless empty) came
  /// at `seconds` after the mark, give or take a frame.
  [[nodiscard]] testing::AssertionResult RecordAt(std::string_view kind, std::string_view name,
                                                  double seconds) const {
    std::optional<double> at;
    for (size_t i = from_; i < trace_.size() && !at; ++i) {
      const eg::Trace::Json& r = trace_[i];
      if (r["kind"] == kind && (name.empty() || (r.contains("name") && r["name"] == name)))
        at = r["t"].get<double>() - mark_;
    }
    std::string beat(kind);
    if (!name.empty()) beat += " \"" + std::string(name) + "\"";
    return Near(beat, at, seconds);
  }
  /// A "sound.play" of `name` at `seconds` after the mark.
  [[nodiscard]] testing::AssertionResult SoundAt(std::string_view name, double seconds) const {
    return RecordAt("sound.play", name, seconds);
  }

 private:
  static testing::AssertionResult Near(const std::string& beat, std::optional<double> at,
                                       double expected) {
    std::ostringstream what;
    what << beat << " expected at +" << expected << " s";
    if (!at) return testing::AssertionFailure() << what.str() << ", never came";
    if (std::fabs(*at - expected) > kFrame + 1e-9)
      return testing::AssertionFailure() << what.str() << ", came at +" << *at << " s";
    return testing::AssertionSuccess();
  }

  struct WatchEntry {
    std::string beat;
    std::function<bool()> holds;
  };
  const eg::Scene& scene_;
  const std::vector<eg::Trace::Json>& trace_;
  double mark_;
  size_t from_;
  std::vector<WatchEntry> watches_;
  std::map<std::string, double> seen_;
};
