/*
 * Builds each record in a fixed order, time stamps first, and hands it to the sink before Record
 * returns; without a sink nothing is built.
 */
#include "engine/Trace.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/Time.h"

namespace eg {

Trace::Json Trace::ValueJson(const SettingValue& value) {
  if (const float* f = std::get_if<float>(&value)) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, *f).ptr;
    return std::stod(std::string(buf, end));
  }
  Json out;
  std::visit([&out](const auto& v) { out = v; }, value);
  return out;
}

void Trace::Record(std::string_view kind, const Json& fields) const {
  if (!sink_) return;
  Json r;
  r["t"] = time_.time;
  r["rt"] = time_.unscaledTime;
  r["frame"] = time_.frameCount;
  r["kind"] = kind;
  // Assignment by key overwrites, so a field named like a common member replaces it, and the
  // subject, written last, wins over both.
  for (auto& [key, value] : fields.items()) r[key] = value;
  for (auto& [key, value] : subject_.items()) r[key] = value;
  sink_(r);
}

Trace::Subject::Subject(Trace& trace, Json subject)
    : trace_(trace), outer_(std::exchange(trace.subject_, std::move(subject))) {}

Trace::Subject::~Subject() {
  trace_.subject_ = std::move(outer_);
}

}  // namespace eg
