#pragma once
// The record of what happened, as JSON Lines: each record has "t" (scaled seconds), "rt" (real
// seconds since launch as the game counts it), "frame", "kind" and the kind's fields.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/SettingsTable.h"

namespace eg {

struct Time;

class Trace {
 public:
  using Json = nlohmann::ordered_json;
  /// Receives each finished record.
  using Sink = std::function<void(const Json& record)>;

  explicit Trace(const Time& time) : time_(time) {}

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  [[nodiscard]] bool active() const { return static_cast<bool>(sink_); }
  /// A stored value as JSON; a float is written with the fewest digits that read back to it
  /// (0.3, not 0.30000001192092896).
  [[nodiscard]] static Json ValueJson(const SettingValue& value);

  /// Writes a record of `kind` with the members of `fields` (an object) after the common ones,
  /// then those of the subject in force.
  void Record(std::string_view kind, const Json& fields = Json::object()) const;

  /// While alive, every record also carries the members of `subject` (an object): who the
  /// code running now acts for. Scopes nest; the inner one holds until it ends.
  class Subject {
   public:
    Subject(Trace& trace, Json subject);
    ~Subject();
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

   private:
    Trace& trace_;
    Json outer_;
  };

 private:
  const Time& time_;
  Sink sink_;
  Json subject_ = Json::object();
};

}  // namespace eg
